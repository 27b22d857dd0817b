// The texts read from the language module stand-ins copied beside this program (its ctest
// entry gives it the "native,builtin" override they need under Wine).
#include "dialogs/aw_locale_stuff.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "support/message_pump.h"
#include "support/raw_registry.h"
#include "support/recording_window.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using Text = CAWLocaleStuff::Text;

class LocaleStuffTest : public test::CleanSettingsTest {};

std::string StoredString(const char* name)
{
    const std::optional<test::RawValue> value = test::RawQuery(HKEY_CURRENT_USER, name);
    if (!value || value->type != REG_SZ || value->bytes.empty())
        return "(absent)";
    return std::string(reinterpret_cast<const char*>(value->bytes.data()));
}

Text Each(unsigned index)
{
    return static_cast<Text>(index);
}

} // namespace

// The stand-ins carry the browser's English texts, so extraction must give the defaults,
// the "Set Home Page" question cut before its placeholder and lowered.
TEST_F(LocaleStuffTest, ExtractsEveryTextFromTheModules)
{
    CAWLocaleStuff texts;
    ASSERT_TRUE(texts.Extract()) << texts.ErrorReason();
    EXPECT_STREQ(texts.ErrorReason(), "");
    for (unsigned i = 0; i < CAWLocaleStuff::kTextCount; ++i)
        EXPECT_EQ(texts.Get(Each(i)), CAWLocaleStuff::DefaultText(Each(i))) << CAWLocaleStuff::ValueName(Each(i));
    EXPECT_EQ(texts.HomePageMsg(), "would you like to set your home page to ");
}

// A failed item keeps what the instance held before.
TEST_F(LocaleStuffTest, ExtractionKeepsValuesItCannotReplace)
{
    CAWLocaleStuff texts;
    texts.Set(CAWLocaleStuff::kFindTitle, "Suchen");
    texts.Set(CAWLocaleStuff::kVBScript, "changed");
    ASSERT_TRUE(texts.Extract()) << texts.ErrorReason();
    EXPECT_EQ(texts.FindTitle(), "Find");
    EXPECT_EQ(texts.VBScript(), "VBScript:");
}

// With nothing stored the first load extracts, stores all twelve and asks every band window
// to reload; the next instance (as the next process would) reads the store without extracting.
TEST_F(LocaleStuffTest, FirstLoadStoresTextsThatTheNextLoadReads)
{
    test::RegisterRecordingClass(names::kToolbarClass);
    const HWND frame = ::CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HWND band = test::CreateRecordingWindow(names::kToolbarClass, frame, WS_CHILD);
    test::ClearReceived();

    CAWLocaleStuff first;
    EXPECT_EQ(first.IEDialog(), "Microsoft Internet Explorer");
    for (unsigned i = 0; i < CAWLocaleStuff::kTextCount; ++i)
        EXPECT_EQ(StoredString(CAWLocaleStuff::ValueName(Each(i))), first.Get(Each(i)));
    const std::vector<test::Received> reloads = test::ReceivedBy(band, NotifyMsg());
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0].lParam, kNotifyReloadLocale);

    test::SetSettingString(HKEY_CURRENT_USER, "LCFindTitle", "Suchen");
    test::ClearReceived();
    CAWLocaleStuff next;
    EXPECT_EQ(next.FindTitle(), "Suchen");
    EXPECT_TRUE(test::ReceivedBy(band, NotifyMsg()).empty());
    ::DestroyWindow(frame);
}

// A stored LCUseless alone gives the English texts for the eleven others, and a stored
// question text is lowered when read.
TEST_F(LocaleStuffTest, MissingStoredValuesTakeTheDefaults)
{
    test::SetSettingString(HKEY_CURRENT_USER, "LCUseless", "Nur dies");
    CAWLocaleStuff texts;
    texts.Load();
    EXPECT_EQ(texts.Useless(), "Nur dies");
    for (unsigned i = 0; i < CAWLocaleStuff::kTextCount; ++i) {
        if (Each(i) != CAWLocaleStuff::kUseless) {
            EXPECT_EQ(texts.Get(Each(i)), CAWLocaleStuff::DefaultText(Each(i))) << CAWLocaleStuff::ValueName(Each(i));
        }
    }
    EXPECT_EQ(StoredString("LCIEDialog"), "(absent)"); // reading stores nothing

    test::SetSettingString(HKEY_CURRENT_USER, "LCHomePageMsg", "Wollen Sie ");
    texts.Reload();
    EXPECT_EQ(texts.HomePageMsg(), "wollen sie ");
}

// A reload request never extracts: processes that cannot extract must not keep setting each
// other off.
TEST_F(LocaleStuffTest, ReloadWithNothingStoredReadsDefaultsOnly)
{
    CAWLocaleStuff texts;
    texts.Reload();
    EXPECT_EQ(texts.Useless(), CAWLocaleStuff::DefaultText(CAWLocaleStuff::kUseless));
    EXPECT_EQ(StoredString("LCUseless"), "(absent)");
}

TEST_F(LocaleStuffTest, InstancesAreEqualWhenAllTextsAre)
{
    test::SetSettingString(HKEY_CURRENT_USER, "LCUseless", "x");
    CAWLocaleStuff a;
    a.Load();
    CAWLocaleStuff b = a;
    EXPECT_TRUE(a == b);
    b.Set(CAWLocaleStuff::kFindTitle, "find");
    EXPECT_TRUE(a != b); // case counts
    b.Set(CAWLocaleStuff::kFindTitle, "Find");
    EXPECT_TRUE(a == b);
}
