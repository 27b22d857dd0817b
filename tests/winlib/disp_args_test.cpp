// Reading event arguments in every form a source may pack them, and the automation
// strings and variants they are made of.
#include "winlib/bstr.h"
#include "winlib/disp_args.h"
#include "winlib/dispatch_sink.h"

#include <exdisp.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sends IDispatch calls to a probe object and inspects what arrives, then tests strings and
// variants directly. A test packs Variants, InvokeMethod delivers them to CArgsProbe, and the
// probe wraps the received DISPPARAMS in a DispArgs for the check the test supplied. Probes count
// themselves in an integer owned by the test, so a leaked reference shows as a nonzero count at
// the end.
const DISPID kCall = 1;

// Runs a check on the arguments of every call it receives.
class CArgsProbe : public winlib::DispatchSink<CArgsProbe> {
public:
    // The counter behind `live` must outlive the probe, because the destructor writes through it.
    // `check` may be null for an object that receives no calls.
    CArgsProbe(std::function<void(const winlib::DispArgs&)> check, int* live)
        : m_check(std::move(check)), m_live(live)
    {
        ++*m_live;
    }
    ~CArgsProbe() override { --*m_live; }

    static const IID& SinkIid() { return DIID_DWebBrowserEvents; }
    static const winlib::DispatchTable<CArgsProbe>& DispatchMap()
    {
        static const winlib::DispatchEntry<CArgsProbe> entries[] = {{kCall, &CArgsProbe::OnCall}};
        static const auto table = winlib::MakeDispatchTable(entries);
        return table;
    }

    void OnCall(const DISPPARAMS& params)
    {
        // Lets the caller prove that the call arrived; expectations inside a check that did not
        // run would otherwise pass unnoticed.
        ++m_calls;
        m_check(winlib::DispArgs(params));
    }
    int Calls() const { return m_calls; }

private:
    std::function<void(const winlib::DispArgs&)> m_check;
    int* m_live;
    int m_calls = 0;
};

class DispArgsTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(m_live, 0); }

    // Calls the probe once with one argument and runs `check` on what it received.
    void CallWith(winlib::Variant argument, std::function<void(const winlib::DispArgs&)> check)
    {
        winlib::ComPtr<CArgsProbe> probe = winlib::MakeComObject<CArgsProbe>(std::move(check), &m_live);
        // The array owns the argument during the call. A by-reference Variant points at the
        // caller's variable, so what a check writes there remains after CallWith returns.
        winlib::Variant args[] = {std::move(argument)};
        EXPECT_EQ(winlib::InvokeMethod(probe.get(), kCall, args), S_OK);
        EXPECT_EQ(probe->Calls(), 1);
    }

    int m_live = 0;
};

TEST_F(DispArgsTest, ArgumentsReadInDeclaredOrder)
{
    int otherLive = 0;
    winlib::ComPtr<CArgsProbe> object = winlib::MakeComObject<CArgsProbe>(nullptr, &otherLive);
    winlib::ComPtr<CArgsProbe> probe = winlib::MakeComObject<CArgsProbe>(
        [&](const winlib::DispArgs& args) {
            EXPECT_EQ(args.Count(), 4u);
            EXPECT_EQ(args.LongAt(0), std::optional<LONG>(1));
            EXPECT_EQ(args.StringAt(1), "two");
            EXPECT_EQ(args.BoolAt(2), std::optional<bool>(true));
            EXPECT_EQ(args.DispatchAt(3), static_cast<IDispatch*>(object.get()));
            // Four arguments have indexes 0 to 3, so 4 is the first past the end. These readers
            // answer null, nullopt or an empty string there.
            EXPECT_EQ(args.ValueAt(4), nullptr);
            EXPECT_EQ(args.LongAt(4), std::nullopt);
            EXPECT_EQ(args.StringAt(4), "");
        },
        &m_live);
    // Listed in declared order, although DISPPARAMS holds arguments last to first. Reading 1 at
    // index 0 and "two" at index 1 shows that packing and reading reverse the order consistently.
    winlib::Variant args[] = {
        winlib::Variant::FromLong(1),
        winlib::Variant::FromString("two"),
        winlib::Variant::FromBool(true),
        winlib::Variant::FromDispatch(object.get()),
    };
    EXPECT_EQ(winlib::InvokeMethod(probe.get(), kCall, args), S_OK);
    EXPECT_EQ(probe->Calls(), 1);
    EXPECT_EQ(winlib::InvokeMethod(nullptr, kCall, args), E_POINTER);
}

TEST_F(DispArgsTest, ReadersFollowReferencesAndRefuseOtherTypes)
{
    winlib::Variant url = winlib::Variant::FromString("http://example.test/");
    winlib::Variant urlRef = winlib::Variant::ByRef(*url.get());
    // Copies the pointer, not the characters: url still owns the string and must stay alive while
    // the BSTR* case reads through this slot.
    BSTR bstrSlot = url.get()->bstrVal;
    winlib::Variant number = winlib::Variant::FromLong(7);
    winlib::Variant empty;
    // A VARIANT that refers to its own address. Following references without a limit would not end
    // here; the last case expects it to read as no value.
    VARIANT cycle;
    V_VT(&cycle) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&cycle) = &cycle;

    struct Case {
        const char* name;
        std::function<winlib::Variant()> argument;
        const char* text;
        bool isString;
        // LongAt converts text, so "42" reads as 42 while an address gives nullopt. StringAt does
        // not convert the other way: the long 7 reads as an empty string.
        std::optional<LONG> number;
    };
    const Case cases[] = {
        {"BSTR", [] { return winlib::Variant::FromString("42"); }, "42", true, 42},
        {"VARIANT* holding a BSTR", [&] { return winlib::Variant::ByRef(*url.get()); },
         "http://example.test/", true, std::nullopt},
        {"VARIANT* to a VARIANT* to a BSTR", [&] { return winlib::Variant::ByRef(*urlRef.get()); },
         "http://example.test/", true, std::nullopt},
        {"BSTR*",
         [&] {
             winlib::Variant v;
             V_VT(v.get()) = VT_BYREF | VT_BSTR;
             V_BSTRREF(v.get()) = &bstrSlot;
             return v;
         },
         "http://example.test/", true, std::nullopt},
        {"long", [] { return winlib::Variant::FromLong(7); }, "", false, 7},
        {"VARIANT* holding a long", [&] { return winlib::Variant::ByRef(*number.get()); }, "", false, 7},
        {"empty", [] { return winlib::Variant(); }, "", false, std::nullopt},
        {"VARIANT* holding nothing", [&] { return winlib::Variant::ByRef(*empty.get()); }, "", false, std::nullopt},
        {"VARIANT* that refers to itself", [&] { return winlib::Variant::ByRef(cycle); }, "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallWith(c.argument(), [&](const winlib::DispArgs& args) {
            EXPECT_EQ(args.StringAt(0), c.text);
            // StringAt returns "" for an argument of the wrong type, so a null BstrAt is what
            // tells it from a real empty string.
            EXPECT_EQ(args.BstrAt(0) != nullptr, c.isString);
            EXPECT_EQ(args.LongAt(0), c.number);
            EXPECT_EQ(args.DispatchAt(0), nullptr);
            EXPECT_EQ(args.BoolRefAt(0), nullptr);
        });
    }
}

TEST_F(DispArgsTest, OutParametersAreWritableOnlyWhenPassedByReference)
{
    VARIANT_BOOL cancel = VARIANT_FALSE;
    CallWith(winlib::Variant::ByRef(cancel), [](const winlib::DispArgs& args) {
        ASSERT_NE(args.BoolRefAt(0), nullptr);
        *args.BoolRefAt(0) = VARIANT_TRUE;
    });
    EXPECT_EQ(cancel, VARIANT_TRUE);

    winlib::Variant processed = winlib::Variant::FromBool(false);
    // Here the flag sits inside a VARIANT passed by reference. BoolRefAt has to return the address
    // of that inner value, or the write would not reach processed.
    CallWith(winlib::Variant::ByRef(*processed.get()), [](const winlib::DispArgs& args) {
        ASSERT_NE(args.BoolRefAt(0), nullptr);
        *args.BoolRefAt(0) = VARIANT_TRUE;
    });
    EXPECT_EQ(V_BOOL(processed.get()), VARIANT_TRUE);

    CallWith(winlib::Variant::FromBool(false), [](const winlib::DispArgs& args) {
        EXPECT_EQ(args.BoolRefAt(0), nullptr) << "a value argument has nowhere to write back";
        EXPECT_EQ(args.BoolAt(0), std::optional<bool>(false));
    });

    int otherLive = 0;
    winlib::ComPtr<CArgsProbe> offered = winlib::MakeComObject<CArgsProbe>(nullptr, &otherLive);
    IDispatch* newWindow = nullptr;
    // The pointer is stored without AddRef and nothing releases newWindow, so offered remains the
    // owner and the reference count stays balanced.
    CallWith(winlib::Variant::ByRef(newWindow), [&](const winlib::DispArgs& args) {
        ASSERT_NE(args.DispatchRefAt(0), nullptr);
        *args.DispatchRefAt(0) = offered.get();
    });
    EXPECT_EQ(newWindow, static_cast<IDispatch*>(offered.get()));

    CallWith(winlib::Variant::FromDispatch(offered.get()), [](const winlib::DispArgs& args) {
        EXPECT_EQ(args.DispatchRefAt(0), nullptr);
    });
}

TEST_F(DispArgsTest, NamedArgumentsAreNotPositional)
{
    // What a property put looks like: the named value first, the positional ones reversed.
    VARIANTARG values[3];
    V_VT(&values[0]) = VT_I4;
    V_I4(&values[0]) = 5;
    V_VT(&values[1]) = VT_I4;
    V_I4(&values[1]) = 2;
    V_VT(&values[2]) = VT_I4;
    V_I4(&values[2]) = 1;
    DISPID named = DISPID_PROPERTYPUT;
    // Three values, one of them named, leave 3 - 1 = 2 positional ones. Index i reads values[2 -
    // i]: 0 gives values[2] = 1 and 1 gives values[1] = 2. Index 2 would land on the named 5 and
    // must be refused.
    const DISPPARAMS params = {values, &named, 3, 1};
    const winlib::DispArgs args(params);
    EXPECT_EQ(args.Count(), 2u);
    EXPECT_EQ(args.LongAt(0), std::optional<LONG>(1));
    EXPECT_EQ(args.LongAt(1), std::optional<LONG>(2));
    EXPECT_EQ(args.LongAt(2), std::nullopt);
}

TEST(Bstr, ConvertsThroughTheSystemCodePageKeepingEmbeddedNulls)
{
    ASSERT_EQ(::GetACP(), 1252u) << "the prefix is expected to run with the Western code page";
    // The explicit length keeps the NUL and what follows it, 6 characters in all. Built from the
    // bare literal, the string would end after the first 4.
    const std::string text("caf\xE9\0!", 6);
    const winlib::Bstr bstr(text);
    ASSERT_TRUE(bstr);
    ASSERT_EQ(bstr.length(), 6u);
    EXPECT_EQ(bstr.get()[3], L'\x00E9');
    EXPECT_EQ(bstr.get()[4], L'\0');
    EXPECT_EQ(bstr.ToString(), text);

    const winlib::Bstr empty("");
    ASSERT_TRUE(empty) << "an empty string is a real, empty BSTR";
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(winlib::Bstr::BstrToString(nullptr), "");
}

// A page address ends at its first NUL, and a character without an equivalent in the code
// page makes it inexact instead of becoming the letter it looks like.
TEST(Bstr, PageAddressesStopAtNulAndRefuseLookAlikes)
{
    ASSERT_EQ(::GetACP(), 1252u) << "the prefix is expected to run with the Western code page";
    // Inputs with an inner NUL need an explicit length. The Cyrillic literal is split because the
    // d of "ds" would otherwise be read as another digit of the hex escape.
    const struct {
        std::wstring wide;
        std::string text;
        // False once a character had to be replaced by '?'. Text dropped after a NUL does not
        // count, so an address cut at its NUL is still exact.
        bool exact;
    } cases[] = {
        {L"http://a.example/", "http://a.example/", true},
        {L"http://caf\x00e9.example/", "http://caf\xe9.example/", true},
        {L"http://\xff47ood.example/", "http://?ood.example/", false},  // full-width g
        {L"http://ex\x0101mple.example/", "http://ex?mple.example/", false}, // a with macron
        {L"http://\x0430" L"ds.example/", "http://?ds.example/", false}, // Cyrillic a
        {std::wstring(L"http://a.example/\0.b.example/", 30), "http://a.example/", true},
        {std::wstring(L"\0http://a.example/", 18), "", true},
        {L"", "", true},
    };
    for (const auto& c : cases) {
        const winlib::Bstr bstr =
            winlib::Bstr::Adopt(::SysAllocStringLen(c.wide.data(), static_cast<UINT>(c.wide.size())));
        const winlib::NarrowAddress address = bstr.ToAddress();
        EXPECT_EQ(address.text, c.text) << c.text;
        EXPECT_EQ(address.exact, c.exact) << c.text;
    }
    const winlib::NarrowAddress none = winlib::Bstr::BstrToAddress(nullptr);
    EXPECT_EQ(none.text, "");
    EXPECT_TRUE(none.exact);
}

TEST(Variant, HoldsItsOwnReferenceAndMovesIt)
{
    int live = 0;
    winlib::ComPtr<CArgsProbe> object = winlib::MakeComObject<CArgsProbe>(nullptr, &live);
    winlib::Variant held = winlib::Variant::FromDispatch(object.get());
    object.reset();
    EXPECT_EQ(live, 1) << "the variant keeps its own reference";
    {
        winlib::Variant taken(std::move(held));
        // The source of a move must end up empty; if it kept the pointer, both variants would
        // release the same single reference.
        EXPECT_EQ(held.type(), VT_EMPTY);
        EXPECT_EQ(taken.type(), VT_DISPATCH);
        held = std::move(taken);
    }
    EXPECT_EQ(live, 1);
    *held.put() = *winlib::Variant::FromLong(3).get();
    // Copying the raw struct into put() is sound here because a VT_I4 owns nothing that the
    // temporary could free.
    EXPECT_EQ(live, 0) << "put() must release the old value";
    EXPECT_EQ(held.type(), VT_I4);
}

} // namespace
