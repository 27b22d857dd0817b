// Event sinks driven the way a browser drives them: through a connection point of a
// source object, with the arguments packed as the browser packs DWebBrowserEvents2.
#include "winlib/connection_point_advise.h"
#include "winlib/disp_args.h"
#include "winlib/dispatch_sink.h"

#include <exdisp.h>
#include <exdispid.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

// Connects sinks to a small event source and checks which calls reach their handlers and what
// travels back. ConnectionPointAdvise asks CTestSource for its point, CTestPoint stores the sink
// under a cookie, and Fire sends packed arguments to the stored sinks through InvokeMethod.
// Handlers record what they read in an EventLog, which the test compares afterwards. The fixture
// owns the logs and the main sink, and checks around each test that no COM object is left alive.
const DISPID kThrowingEvent = 999;

// Outlives the sinks that write to it, since they hold it by reference. navigatingDisp is stored
// without AddRef and serves for comparing addresses. fullScreen starts without a value, so an
// event that did not arrive differs from one that reported false.
struct EventLog {
    std::string url;
    IDispatch* navigatingDisp = nullptr;
    std::optional<bool> fullScreen;
    int downloadsComplete = 0;
    int liveSinks = 0;
};

class CBrowserEvents : public winlib::DispatchSink<CBrowserEvents> {
public:
    // newWindow is kept as a raw pointer, so its owner must outlive this sink. Null is acceptable
    // for a sink that receives no NewWindow2, such as the ones here that merely stand for a window
    // or a frame.
    CBrowserEvents(EventLog& log, IDispatch* newWindow) : m_log(log), m_newWindow(newWindow)
    {
        ++m_log.liveSinks;
    }
    ~CBrowserEvents() override { --m_log.liveSinks; }

    static const IID& SinkIid() { return DIID_DWebBrowserEvents2; }
    static const winlib::DispatchTable<CBrowserEvents>& DispatchMap()
    {
        // An id with a null handler is a known event that nobody handles, and Invoke answers S_OK
        // for it. An id absent from the table gives DISP_E_MEMBERNOTFOUND.
        static const winlib::DispatchEntry<CBrowserEvents> entries[] = {
            {DISPID_BEFORENAVIGATE2, &CBrowserEvents::OnBeforeNavigate2},
            {DISPID_NEWWINDOW2, &CBrowserEvents::OnNewWindow2},
            {DISPID_ONFULLSCREEN, &CBrowserEvents::OnFullScreen},
            {DISPID_DOWNLOADCOMPLETE, &CBrowserEvents::OnDownloadComplete},
            {DISPID_STATUSTEXTCHANGE, nullptr},
            {kThrowingEvent, &CBrowserEvents::OnThrowingEvent},
        };
        static const auto table = winlib::MakeDispatchTable(entries);
        return table;
    }

    // BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
    void OnBeforeNavigate2(const DISPPARAMS& params)
    {
        const winlib::DispArgs args(params);
        m_log.navigatingDisp = args.DispatchAt(0);
        m_log.url = args.StringAt(1);
        // Cancel is the seventh parameter, hence index 6. The pointer is null when the argument is
        // missing or passed by value, and then there is nowhere to write the answer.
        if (VARIANT_BOOL* cancel = args.BoolRefAt(6); cancel && m_log.url == "http://ads.example/")
            *cancel = VARIANT_TRUE;
    }
    // NewWindow2(ppDisp, Cancel): the sink may offer the browser object for the new window.
    void OnNewWindow2(const DISPPARAMS& params)
    {
        // The out parameter hands a reference to the caller, so the pointer needs an AddRef that
        // the caller later balances with Release.
        if (IDispatch** ppDisp = winlib::DispArgs(params).DispatchRefAt(0)) {
            *ppDisp = m_newWindow;
            m_newWindow->AddRef();
        }
    }
    void OnFullScreen(const DISPPARAMS& params) { m_log.fullScreen = winlib::DispArgs(params).BoolAt(0); }
    void OnDownloadComplete(const DISPPARAMS&) { ++m_log.downloadsComplete; }
    // A C++ exception must not cross a COM call. The routing test expects Invoke to catch this one
    // and return E_FAIL.
    void OnThrowingEvent(const DISPPARAMS&) { throw std::runtime_error("handler failed"); }

private:
    EventLog& m_log;
    IDispatch* m_newWindow;
};

// A sink of the older browser event interface, which the DWebBrowserEvents2 point must refuse.
class COldBrowserEvents : public winlib::DispatchSink<COldBrowserEvents> {
public:
    // CTestPoint::Advise queries the sink for DIID_DWebBrowserEvents2. This class answers for the
    // older IID instead, which makes that query fail.
    static const IID& SinkIid() { return DIID_DWebBrowserEvents; }
    static const winlib::DispatchTable<COldBrowserEvents>& DispatchMap()
    {
        static const winlib::DispatchEntry<COldBrowserEvents> entries[] = {{DISPID_NEWWINDOW, nullptr}};
        static const auto table = winlib::MakeDispatchTable(entries);
        return table;
    }
};

// A connection point as event sources implement it: Advise asks the sink for the
// point's own interface, and firing calls Invoke on every connected sink.
class CTestPoint : public winlib::ComObject<CTestPoint, IConnectionPoint> {
public:
    explicit CTestPoint(const IID& iid) : m_iid(iid) {}

    static const winlib::InterfaceTable& InterfaceMap()
    {
        static const winlib::InterfaceEntry entries[] = {
            winlib::InterfaceEntryOf<CTestPoint, IConnectionPoint>(IID_IConnectionPoint),
        };
        static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
        return table;
    }

    STDMETHODIMP GetConnectionInterface(IID* iid) override
    {
        *iid = m_iid;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    // The cookie is cleared first, so a refused sink leaves 0. Accepted sinks get 1, 2 and so on
    // from the pre-increment, which keeps 0 free to mean "not connected".
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override
    {
        *cookie = 0;
        // A dispinterface adds no methods of its own to the vtable, so the pointer returned for
        // m_iid can be held and called as a plain IDispatch.
        winlib::ComPtr<IDispatch> events;
        if (FAILED(sink->QueryInterface(m_iid, events.put_void())))
            return CONNECT_E_CANNOTCONNECT;
        *cookie = ++m_lastCookie;
        m_sinks[*cookie] = events;
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD cookie) override
    {
        // erase returns how many entries it removed, 1 or 0, so a second Unadvise with the same
        // cookie reports CONNECT_E_NOCONNECTION.
        return m_sinks.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // The same argument array goes to each sink in cookie order, so a by-reference value changed
    // by one is seen by the next. The loop walks m_sinks itself; a handler must not connect or
    // disconnect sinks while it runs.
    template <UINT N>
    void Fire(DISPID id, winlib::Variant (&args)[N])
    {
        for (auto& [cookie, sink] : m_sinks)
            EXPECT_EQ(winlib::InvokeMethod(sink.get(), id, args), S_OK) << "event " << id;
    }
    std::size_t Connections() const { return m_sinks.size(); }

private:
    IID m_iid;
    DWORD m_lastCookie = 0;
    std::map<DWORD, winlib::ComPtr<IDispatch>> m_sinks;
};

class CTestSource : public winlib::ComObject<CTestSource, IConnectionPointContainer> {
public:
    CTestSource() : m_point(winlib::MakeComObject<CTestPoint>(DIID_DWebBrowserEvents2)) {}

    static const winlib::InterfaceTable& InterfaceMap()
    {
        static const winlib::InterfaceEntry entries[] = {
            winlib::InterfaceEntryOf<CTestSource, IConnectionPointContainer>(IID_IConnectionPointContainer),
        };
        static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
        return table;
    }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    // The result is nulled before the check, so a refused IID leaves no stale pointer. On success
    // the caller receives its own reference and must release it.
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        *point = nullptr;
        if (!IsEqualIID(iid, DIID_DWebBrowserEvents2))
            return CONNECT_E_NOCONNECTION;
        *point = m_point.get();
        (*point)->AddRef();
        return S_OK;
    }

    CTestPoint& Point() { return *m_point; }

private:
    winlib::ComPtr<CTestPoint> m_point;
};

class DispatchSinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lock count spans tests, so it has to be checked before this fixture creates its own
        // objects; later it could not tell a leak from them.
        ASSERT_EQ(winlib::ComModule::LockCount(), 0) << "an earlier test leaked an object";
        m_newWindow = winlib::MakeComObject<CBrowserEvents>(m_otherLog, nullptr);
        m_sink = winlib::MakeComObject<CBrowserEvents>(m_log, m_newWindow.get());
        ASSERT_TRUE(m_sink);
    }
    void TearDown() override
    {
        // Fixture members would otherwise live until after TearDown and spoil the counts below.
        // The sink goes first because it holds m_newWindow as a raw pointer.
        m_sink.reset();
        m_newWindow.reset();
        EXPECT_EQ(m_log.liveSinks, 0);
        EXPECT_EQ(m_otherLog.liveSinks, 0);
        EXPECT_EQ(winlib::ComModule::LockCount(), 0);
    }

    IDispatch* SinkDispatch() { return static_cast<IDispatch*>(m_sink.get()); }

    HRESULT Invoke(DISPID id, REFIID iid = IID_NULL, WORD flags = DISPATCH_METHOD,
                   DISPPARAMS* params = nullptr)
    {
        VARIANT result;
        // The type is preset to something other than VT_EMPTY, so the check after a successful
        // call proves that the sink wrote the result. VT_I4 owns nothing, so overwriting it loses
        // nothing.
        V_VT(&result) = VT_I4; // must come back empty
        const HRESULT hr = SinkDispatch()->Invoke(id, iid, LOCALE_USER_DEFAULT, flags, params, &result,
                                                  nullptr, nullptr);
        if (hr == S_OK) {
            EXPECT_EQ(V_VT(&result), VT_EMPTY);
        }
        return hr;
    }

    EventLog m_log;
    EventLog m_otherLog;
    winlib::ComPtr<CBrowserEvents> m_newWindow;
    winlib::ComPtr<CBrowserEvents> m_sink;
};

TEST_F(DispatchSinkTest, AnswersIUnknownIDispatchAndItsDispinterfaceOnly)
{
    const struct {
        const char* name;
        const IID* iid;
        HRESULT expected;
    } cases[] = {
        {"IUnknown", &IID_IUnknown, S_OK},
        {"IDispatch", &IID_IDispatch, S_OK},
        {"its dispinterface", &DIID_DWebBrowserEvents2, S_OK},
        {"another dispinterface", &DIID_DWebBrowserEvents, E_NOINTERFACE},
        {"IConnectionPoint", &IID_IConnectionPoint, E_NOINTERFACE},
    };
    // COM requires a query for IUnknown to give the same pointer from whichever interface it
    // starts. Comparing the answers with this one shows that they belong to one object.
    winlib::ComPtr<IUnknown> identity;
    ASSERT_EQ(m_sink.As(IID_IUnknown, identity), S_OK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        winlib::ComPtr<IUnknown> answer;
        EXPECT_EQ(SinkDispatch()->QueryInterface(*c.iid, answer.put_void()), c.expected);
        if (c.expected == S_OK) {
            winlib::ComPtr<IUnknown> answerIdentity;
            ASSERT_EQ(answer.As(IID_IUnknown, answerIdentity), S_OK);
            EXPECT_EQ(answerIdentity, identity);
        } else {
            EXPECT_FALSE(answer);
        }
    }

    // The 7 here and the 1 in typeInfo are deliberately wrong starting values: finding 0 and null
    // afterwards proves that the sink filled in the outputs.
    UINT count = 7;
    EXPECT_EQ(SinkDispatch()->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    ITypeInfo* typeInfo = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(SinkDispatch()->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo), E_NOTIMPL);
    EXPECT_EQ(typeInfo, nullptr);
    LPOLESTR name = const_cast<LPOLESTR>(L"BeforeNavigate2");
    DISPID id = 0;
    EXPECT_EQ(SinkDispatch()->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), E_NOTIMPL);
}

TEST_F(DispatchSinkTest, InvokeRoutesByDispid)
{
    const struct {
        const char* name;
        DISPID id;
        const IID* iid;
        WORD flags;
        // The flags are tested as bits: DISPATCH_METHOD | DISPATCH_PROPERTYGET contains the method
        // bit and is accepted, while DISPATCH_PROPERTYGET alone is refused. In the refused cases
        // downloadsComplete stays 0, which shows that the handler did not run before the error was
        // returned.
        HRESULT expected;
        int downloadsComplete;
    } cases[] = {
        {"bound handler, no DISPPARAMS", DISPID_DOWNLOADCOMPLETE, &IID_NULL, DISPATCH_METHOD, S_OK, 1},
        {"method or property get", DISPID_DOWNLOADCOMPLETE, &IID_NULL, DISPATCH_METHOD | DISPATCH_PROPERTYGET, S_OK, 1},
        {"known event without handler", DISPID_STATUSTEXTCHANGE, &IID_NULL, DISPATCH_METHOD, S_OK, 0},
        {"event not in the table", DISPID_TITLECHANGE, &IID_NULL, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND, 0},
        {"property get only", DISPID_DOWNLOADCOMPLETE, &IID_NULL, DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND, 0},
        {"reserved IID not null", DISPID_DOWNLOADCOMPLETE, &IID_IDispatch, DISPATCH_METHOD, DISP_E_UNKNOWNINTERFACE, 0},
        {"handler throws", kThrowingEvent, &IID_NULL, DISPATCH_METHOD, E_FAIL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so an expected 1 means that this call ran the handler exactly once.
        m_log.downloadsComplete = 0;
        EXPECT_EQ(Invoke(c.id, *c.iid, c.flags), c.expected);
        EXPECT_EQ(m_log.downloadsComplete, c.downloadsComplete);
    }
}

TEST_F(DispatchSinkTest, EventsArriveThroughARealConnectionPointAndCanBeCancelled)
{
    winlib::ComPtr<CTestSource> source = winlib::MakeComObject<CTestSource>();
    // Stands in as the navigating object and is not connected. It logs to m_otherLog so that
    // liveSinks in m_log counts the main sink alone.
    winlib::ComPtr<CBrowserEvents> frame = winlib::MakeComObject<CBrowserEvents>(m_otherLog, nullptr);
    {
        winlib::ConnectionPointAdvise connection;
        ASSERT_EQ(connection.Advise(static_cast<IConnectionPointContainer*>(source.get()),
                                    DIID_DWebBrowserEvents2, SinkDispatch()),
                  S_OK);
        EXPECT_TRUE(connection.IsConnected());
        EXPECT_NE(connection.Cookie(), 0u);
        EXPECT_EQ(source->Point().Connections(), 1u);

        const struct {
            const char* url;
            VARIANT_BOOL cancelled;
        } navigations[] = {
            {"http://ads.example/", VARIANT_TRUE},
            {"http://news.example/", VARIANT_FALSE},
        };
        for (const auto& navigation : navigations) {
            SCOPED_TRACE(navigation.url);
            // Packed as the browser packs BeforeNavigate2: VARIANT* arguments by reference.
            winlib::Variant url = winlib::Variant::FromString(navigation.url);
            winlib::Variant flags = winlib::Variant::FromLong(0);
            winlib::Variant targetFrame = winlib::Variant::FromString("");
            winlib::Variant postData, headers;
            // Declared inside the loop so that the VARIANT_TRUE written for the first address
            // cannot carry over to the second, which must stay uncancelled.
            VARIANT_BOOL cancel = VARIANT_FALSE;
            // Index 0 is the browser object, 1 the address and 6 the cancel flag, matching what
            // OnBeforeNavigate2 reads. The by-reference entries point at the locals above, which
            // must live until Fire returns.
            winlib::Variant args[] = {
                winlib::Variant::FromDispatch(frame.get()), winlib::Variant::ByRef(*url.get()),
                winlib::Variant::ByRef(*flags.get()),       winlib::Variant::ByRef(*targetFrame.get()),
                winlib::Variant::ByRef(*postData.get()),    winlib::Variant::ByRef(*headers.get()),
                winlib::Variant::ByRef(cancel),
            };
            source->Point().Fire(DISPID_BEFORENAVIGATE2, args);
            EXPECT_EQ(m_log.url, navigation.url);
            EXPECT_EQ(m_log.navigatingDisp, static_cast<IDispatch*>(frame.get()));
            EXPECT_EQ(cancel, navigation.cancelled);
        }

        IDispatch* newWindow = nullptr;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        winlib::Variant newWindowArgs[] = {winlib::Variant::ByRef(newWindow), winlib::Variant::ByRef(cancel)};
        source->Point().Fire(DISPID_NEWWINDOW2, newWindowArgs);
        ASSERT_EQ(newWindow, static_cast<IDispatch*>(m_newWindow.get()));
        // Gives back the reference that OnNewWindow2 added; without this the object would outlive
        // the test and TearDown would report it.
        newWindow->Release();

        winlib::Variant fullScreen[] = {winlib::Variant::FromBool(true)};
        source->Point().Fire(DISPID_ONFULLSCREEN, fullScreen);
        EXPECT_EQ(m_log.fullScreen, std::optional<bool>(true));
    }
    EXPECT_EQ(source->Point().Connections(), 0u) << "the connection must unadvise when it goes";
    // Cleared so that a late event would be noticed. With no sink left, Fire loops over an empty
    // map and the address must stay empty.
    m_log.url.clear();
    winlib::Variant url = winlib::Variant::FromString("http://late.example/");
    winlib::Variant lateArgs[] = {winlib::Variant(), winlib::Variant::ByRef(*url.get())};
    source->Point().Fire(DISPID_BEFORENAVIGATE2, lateArgs);
    EXPECT_EQ(m_log.url, "");
}

TEST_F(DispatchSinkTest, AFailedAdviseLeavesNothingConnected)
{
    winlib::ComPtr<CTestSource> source = winlib::MakeComObject<CTestSource>();
    IUnknown* container = static_cast<IConnectionPointContainer*>(source.get());
    winlib::ComPtr<COldBrowserEvents> oldSink = winlib::MakeComObject<COldBrowserEvents>();
    // The failures come from different stages: FindConnectionPoint refuses the IID, the sink used
    // as source has no IConnectionPointContainer, and CTestPoint::Advise refuses the old sink. The
    // null sink has to be turned away before that, because CTestPoint::Advise calls through the
    // pointer at once.
    const struct {
        const char* name;
        IUnknown* source;
        const IID* iid;
        IUnknown* sink;
        HRESULT expected;
    } cases[] = {
        {"source without that point", container, &DIID_DWebBrowserEvents, SinkDispatch(), CONNECT_E_NOCONNECTION},
        {"object that is no source", SinkDispatch(), &DIID_DWebBrowserEvents2, SinkDispatch(), E_NOINTERFACE},
        {"sink of another interface", container, &DIID_DWebBrowserEvents2,
         static_cast<IDispatch*>(oldSink.get()), CONNECT_E_CANNOTCONNECT},
        {"no sink", container, &DIID_DWebBrowserEvents2, nullptr, E_POINTER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        winlib::ConnectionPointAdvise connection;
        // Connects successfully first, so the failing call that follows has an earlier connection
        // to drop and the final count of 0 means something.
        ASSERT_EQ(connection.Advise(container, DIID_DWebBrowserEvents2, SinkDispatch()), S_OK);
        EXPECT_EQ(connection.Advise(c.source, *c.iid, c.sink), c.expected);
        EXPECT_FALSE(connection.IsConnected());
        EXPECT_EQ(connection.Cookie(), 0u);
        EXPECT_EQ(source->Point().Connections(), 0u) << "the earlier connection must be dropped";
    }
}

TEST_F(DispatchSinkTest, AConnectionMovesAndUnadvisesOnce)
{
    winlib::ComPtr<CTestSource> source = winlib::MakeComObject<CTestSource>();
    IUnknown* container = static_cast<IConnectionPointContainer*>(source.get());
    winlib::ConnectionPointAdvise first;
    ASSERT_EQ(first.Advise(container, DIID_DWebBrowserEvents2, SinkDispatch()), S_OK);
    const DWORD cookie = first.Cookie();
    {
        winlib::ConnectionPointAdvise second(std::move(first));
        EXPECT_FALSE(first.IsConnected());
        EXPECT_EQ(second.Cookie(), cookie);
        EXPECT_EQ(source->Point().Connections(), 1u);

        winlib::ConnectionPointAdvise third;
        ASSERT_EQ(third.Advise(container, DIID_DWebBrowserEvents2, SinkDispatch()), S_OK);
        EXPECT_EQ(source->Point().Connections(), 2u);
        third = std::move(second); // drops third's own connection, takes the first one
        // The first connection got cookie 1 and third's own got 2. After the move assignment 2 is
        // unadvised and third carries 1, so one entry remains.
        EXPECT_EQ(third.Cookie(), cookie);
        EXPECT_EQ(source->Point().Connections(), 1u);
        EXPECT_EQ(first.Unadvise(), S_OK) << "an idle connection has nothing to undo";
    }
    // Of the three objects, third alone still held a cookie, and its destructor at the end of the
    // block removed the last entry. The moved-from ones have nothing to unadvise.
    EXPECT_EQ(source->Point().Connections(), 0u);
}

} // namespace
