/*
 * Checks how winlib's class factory creates objects, refuses requests and keeps the module loaded.
 * CThing is the class served: its constructor finishes or throws as g_construction says, and
 * g_liveThings counts the finished objects. The tests get a factory through GetClassObject and
 * then watch the result codes, the out pointers and the module's lock count. The fixture wants no
 * locks before a test and a module free to unload after it, so a test must give back its
 * references and server locks before it ends.
 */
#include "winlib/class_factory.h"

#include <oleidl.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// {5E0A63C4-8D0B-4C59-9F0B-3A51D26E8C11}
const CLSID CLSID_TestThing = {0x5e0a63c4, 0x8d0b, 0x4c59, {0x9f, 0x0b, 0x3a, 0x51, 0xd2, 0x6e, 0x8c, 0x11}};
// {0B7C2D9E-41A6-4F3E-B2C8-77D95E1A6F20}
const CLSID CLSID_Unserved = {0x0b7c2d9e, 0x41a6, 0x4f3e, {0xb2, 0xc8, 0x77, 0xd9, 0x5e, 0x1a, 0x6f, 0x20}};

enum class Construction { Succeeds, RunsOutOfMemory, Fails };
// The factory constructs CThing without arguments, so a test steers the constructor through this
// variable.
Construction g_construction = Construction::Succeeds;
int g_liveThings = 0;

class CThing : public winlib::ComObject<CThing, IOleWindow> {
public:
    CThing()
    {
        if (g_construction == Construction::RunsOutOfMemory)
            throw std::bad_alloc();
        if (g_construction == Construction::Fails)
            throw std::runtime_error("cannot start");
        // Counted last: when a constructor throws, the destructor does not run, so an earlier
        // increment would never be taken back.
        ++g_liveThings;
    }
    ~CThing() override { --g_liveThings; }

    static const winlib::InterfaceTable& InterfaceMap()
    {
        static const winlib::InterfaceEntry entries[] = {
            winlib::InterfaceEntryOf<CThing, IOleWindow>(IID_IOleWindow),
        };
        // Built on the first call and static, because callers get a reference to it.
        static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
        return table;
    }

    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = nullptr;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
};

// An outer object for aggregation requests; never asked anything because the request is refused.
class COuter : public winlib::ComObject<COuter, IOleWindow> {
public:
    static const winlib::InterfaceTable& InterfaceMap() { return CThing::InterfaceMap(); }
    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
};

// A start value that is not null, so that a null out pointer after a refusal proves that the
// callee cleared it.
void* const kBogus = reinterpret_cast<void*>(static_cast<INT_PTR>(-1));

class ClassFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(winlib::ComModule::LockCount(), 0) << "an earlier test leaked an object";
        // The test of throwing constructors leaves this at Fails, which would break a later test
        // in the same process.
        g_construction = Construction::Succeeds;
    }
    void TearDown() override
    {
        EXPECT_EQ(g_liveThings, 0);
        EXPECT_EQ(winlib::CanUnloadNow(), S_OK);
    }

    static winlib::ComPtr<IClassFactory> Factory()
    {
        winlib::ComPtr<IClassFactory> factory;
        // ASSERT_EQ cannot be used in a function that returns a value, so a failure is only
        // recorded here and the caller may get an empty pointer.
        EXPECT_EQ(winlib::GetClassObject<CThing>(CLSID_TestThing, CLSID_TestThing, IID_IClassFactory,
                                                  factory.put_void()),
                  S_OK);
        return factory;
    }
};

TEST_F(ClassFactoryTest, CreateInstanceAnswersTheAskedInterfaceOrNothing)
{
    struct Case {
        const char* name;
        bool aggregated;
        const IID* iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {"IUnknown", false, &IID_IUnknown, S_OK},
        {"served interface", false, &IID_IOleWindow, S_OK},
        {"unserved interface", false, &IID_IDispatch, E_NOINTERFACE},
        {"aggregated", true, &IID_IUnknown, CLASS_E_NOAGGREGATION},
        {"aggregated, served interface", true, &IID_IOleWindow, CLASS_E_NOAGGREGATION},
    };
    winlib::ComPtr<COuter> outer = winlib::MakeComObject<COuter>();
    winlib::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* object = kBogus;
        // The outer object is only offered, and the refusal must come before a CThing is left
        // alive, even where the interface asked for is one that CThing serves.
        IUnknown* outerUnknown = c.aggregated ? static_cast<IOleWindow*>(outer.get()) : nullptr;
        EXPECT_EQ(factory->CreateInstance(outerUnknown, *c.iid, &object), c.expected);
        if (c.expected == S_OK) {
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(g_liveThings, 1);
            // This is the only reference, so the release destroys the object and the count below
            // is back at 0.
            static_cast<IUnknown*>(object)->Release();
        } else {
            EXPECT_EQ(object, nullptr);
        }
        EXPECT_EQ(g_liveThings, 0) << "a refused request must not leave an object behind";
    }
    // Without a place for the result there is nothing to clear, and the factory must answer with
    // an error instead of writing.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ClassFactoryTest, AThrowingConstructorBecomesAnHresultAndLeavesNoLock)
{
    const struct {
        Construction construction;
        HRESULT expected;
    } cases[] = {
        {Construction::RunsOutOfMemory, E_OUTOFMEMORY},
        {Construction::Fails, E_FAIL},
    };
    winlib::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    // The factory held here counts as a lock itself, so the loop compares with this number and not
    // with zero.
    const LONG locks = winlib::ComModule::LockCount();
    for (const auto& c : cases) {
        g_construction = c.construction;
        void* object = kBogus;
        // The exception must not leave the COM call: std::bad_alloc comes back as E_OUTOFMEMORY,
        // the std::runtime_error as E_FAIL.
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &object), c.expected);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(winlib::ComModule::LockCount(), locks);
    }
}

TEST_F(ClassFactoryTest, GetClassObjectServesOneClassOnly)
{
    const struct {
        const char* name;
        const CLSID* clsid;
        const IID* iid;
        HRESULT expected;
    } cases[] = {
        {"class factory", &CLSID_TestThing, &IID_IClassFactory, S_OK},
        {"IUnknown of the factory", &CLSID_TestThing, &IID_IUnknown, S_OK},
        {"not a factory interface", &CLSID_TestThing, &IID_IDispatch, E_NOINTERFACE},
        {"other class", &CLSID_Unserved, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        void* object = kBogus;
        // The first identifier names the class served, the second the class asked for. They differ
        // only in the last row, which is refused although the interface is a valid one for a
        // factory.
        EXPECT_EQ(winlib::GetClassObject<CThing>(CLSID_TestThing, *c.clsid, *c.iid, &object), c.expected);
        if (c.expected == S_OK) {
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(winlib::CanUnloadNow(), S_FALSE) << "a live factory keeps the module";
            static_cast<IUnknown*>(object)->Release();
        } else {
            EXPECT_EQ(object, nullptr);
        }
        // Holds after success and refusal alike: neither the released factory nor a refused
        // request may leave a lock behind.
        EXPECT_EQ(winlib::CanUnloadNow(), S_OK);
    }
}

TEST_F(ClassFactoryTest, ServerLocksAndLiveObjectsKeepTheModuleLoaded)
{
    winlib::ComPtr<IClassFactory> factory = Factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    winlib::ComPtr<IOleWindow> thing;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IOleWindow, thing.put_void()), S_OK);
    factory.reset();
    // One for the server lock and one for the thing; the factory's own went with the reset above.
    EXPECT_EQ(winlib::ComModule::LockCount(), 2);

    thing.reset();
    EXPECT_EQ(winlib::CanUnloadNow(), S_FALSE) << "the server lock alone must keep the module";

    // The server lock belongs to the module and not to the factory that took it, so a new factory
    // can undo it.
    factory = Factory();
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory.reset();
    EXPECT_EQ(winlib::CanUnloadNow(), S_OK);
}

// The factory as ole32 itself uses it: registered with COM and reached through CoCreateInstance.
TEST_F(ClassFactoryTest, WorksThroughCoCreateInstance)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        // The inner block lets the smart pointers release their objects before CoUninitialize ends
        // COM on this thread.
        winlib::ComPtr<IClassFactory> factory = Factory();
        DWORD cookie = 0;
        ASSERT_EQ(::CoRegisterClassObject(CLSID_TestThing, factory.get(), CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);

        winlib::ComPtr<IOleWindow> thing;
        EXPECT_EQ(::CoCreateInstance(CLSID_TestThing, nullptr, CLSCTX_INPROC_SERVER, IID_IOleWindow,
                                     thing.put_void()),
                  S_OK);
        EXPECT_EQ(g_liveThings, 1);
        thing.reset();

        winlib::ComPtr<COuter> outer = winlib::MakeComObject<COuter>();
        winlib::ComPtr<IUnknown> inner;
        // COM lets an outer object ask for IUnknown only, so the request is well formed and the
        // refusal comes from the factory.
        EXPECT_EQ(::CoCreateInstance(CLSID_TestThing, static_cast<IOleWindow*>(outer.get()),
                                     CLSCTX_INPROC_SERVER, IID_IUnknown, inner.put_void()),
                  CLASS_E_NOAGGREGATION);
        EXPECT_FALSE(inner);

        // COM holds a reference to the registered factory until this call; without it TearDown
        // would find the module still in use.
        EXPECT_EQ(::CoRevokeClassObject(cookie), S_OK);
    }
    ::CoUninitialize();
}

} // namespace
