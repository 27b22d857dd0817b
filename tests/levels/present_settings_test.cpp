// Each switch read and carried out where it lives: the Internet zone's policies (written
// through the zone manager, which the zones stand-in serves, and read back through Wine's own
// GetZoneActionPolicy), the browser's display options and the add-on's flags.
#include "levels/present_settings.h"

#include "support/settings_writers.h"
#include "zones_environment.h"

#include "winlib/com_ptr.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <urlmon.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kMainKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr char kBrowserKey[] = "Software\\Microsoft\\Internet Explorer";
constexpr char kAddonKey[] = "SOFTWARE\\Adwarden";

// Every value a switch may write, put back after each test.
const char* const kZoneValues[] = {"1001", "1004", "1200", "1400", "1608", "1A02", "1A03", "1A10", "1C00"};
const char* const kMainValues[] = {"Display Inline Images", "Play_Animations", "Play_Background_Sounds",
                                   "Expand Alt Text"};

std::optional<std::string> ReadString(HKEY root, const char* path, const char* name)
{
    char text[256] = "";
    DWORD type = 0, size = sizeof text;
    if (::SHGetValueA(root, path, name, &type, text, &size) != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    return std::string(text);
}

void WriteString(HKEY root, const char* path, const char* name, const std::string& value)
{
    ASSERT_EQ(::SHSetValueA(root, path, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
}

class PresentSettings : public test::CleanSettingsTest {
protected:
    void SetUp() override
    {
        test::CleanSettingsTest::SetUp();
        for (const char* name : kZoneValues)
            zones_test::DeleteZoneValue(HKEY_CURRENT_USER, 3, name);
        for (const char* name : kMainValues)
            ::SHDeleteValueA(HKEY_CURRENT_USER, kMainKey, name);
        m_version = ReadString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version");
        SetBrowserVersion("6.0.2900.2180");
    }
    void TearDown() override
    {
        for (const char* name : kZoneValues)
            zones_test::DeleteZoneValue(HKEY_CURRENT_USER, 3, name);
        for (const char* name : kMainValues)
            ::SHDeleteValueA(HKEY_CURRENT_USER, kMainKey, name);
        if (m_version)
            WriteString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version", *m_version);
        else
            ::SHDeleteValueA(HKEY_LOCAL_MACHINE, kBrowserKey, "Version");
        test::CleanSettingsTest::TearDown();
    }

    static void SetBrowserVersion(const char* version) { WriteString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version", version); }

    // What Wine's own zone manager reports for the Internet zone's action, per user.
    static std::optional<DWORD> WinePolicy(DWORD action)
    {
        winlib::ComPtr<IInternetZoneManager> manager;
        EXPECT_EQ(::CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IInternetZoneManager, manager.put_void()),
                  S_OK);
        DWORD policy = 0xDEAD;
        if (!manager || manager->GetZoneActionPolicy(3, action, reinterpret_cast<BYTE*>(&policy), sizeof policy,
                                                     URLZONEREG_HKCU) != S_OK)
            return std::nullopt;
        return policy;
    }

    static std::optional<DWORD> Flag(const char* name)
    {
        DWORD type = 0, value = 0, size = sizeof value;
        if (::SHGetValueA(HKEY_CURRENT_USER, kAddonKey, name, &type, &value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

    zones_test::CZoneKeysReset m_zones;
    std::optional<std::string> m_version;
    CICPresentSettings m_settings;
};

struct Written {
    enum Place { Zone, Main, Flag } place;
    const char* name;   // the action in hexadecimal, the Main value or the flag
    DWORD number;       // a zone policy or a flag
    const char* text = nullptr; // a Main value
};

// Each switch in each state writes exactly these values, and reads back as the state.
TEST_F(PresentSettings, EverySwitchIsCarriedOutWhereItLivesAndReadsBack)
{
    struct Case {
        LevelSwitch id;
        SwitchState state;
        std::vector<Written> written;
        SwitchState readBack;
    };
    using S = SwitchState;
    using L = LevelSwitch;
    const Case cases[] = {
        {L::Scripts, S::Off, {{Written::Zone, "1400", 3}}, S::Off},
        {L::Scripts, S::On, {{Written::Zone, "1400", 0}}, S::On},
        {L::JavaApplets, S::Off, {{Written::Zone, "1C00", 0}}, S::Off},
        {L::JavaApplets, S::On, {{Written::Zone, "1C00", 0x10000}}, S::On},
        {L::ActiveXControls, S::Off,
         {{Written::Zone, "1200", 3}, {Written::Zone, "1001", 3}, {Written::Zone, "1004", 3}}, S::Off},
        {L::ActiveXControls, S::On,
         {{Written::Zone, "1200", 0}, {Written::Zone, "1001", 1}, {Written::Zone, "1004", 3}}, S::On},
        {L::MetaRefresh, S::Off, {{Written::Zone, "1608", 3}}, S::Off},
        {L::MetaRefresh, S::On, {{Written::Zone, "1608", 0}}, S::On},
        // Version 6 has one cookie action, and no "ask" of its own: ask reads back as on.
        {L::Cookies, S::Block, {{Written::Zone, "1A10", 3}}, S::Block},
        {L::Cookies, S::Ask, {{Written::Zone, "1A10", 1}}, S::Allow},
        {L::Cookies, S::Allow, {{Written::Zone, "1A10", 1}}, S::Allow},
        {L::ImageAnimation, S::Off, {{Written::Main, "Play_Animations", 0, "no"}}, S::Off},
        {L::ImageAnimation, S::On, {{Written::Main, "Play_Animations", 0, "yes"}}, S::On},
        {L::BackgroundSounds, S::Off, {{Written::Main, "Play_Background_Sounds", 0, "no"}}, S::Off},
        {L::BackgroundSounds, S::On, {{Written::Main, "Play_Background_Sounds", 0, "yes"}}, S::On},
        {L::FlashAutoplay, S::Off, {{Written::Flag, "FlashEnabled", 0}}, S::Off},
        {L::FlashAutoplay, S::On, {{Written::Flag, "FlashEnabled", 1}}, S::On},
        {L::Marquees, S::Off, {{Written::Flag, "MarqueeEnabled", 0}}, S::Off},
        {L::ScriptTimers, S::Off, {{Written::Flag, "TimersEnabled", 0}}, S::Off},
        {L::MouseTricks, S::Off, {{Written::Flag, "MouseOversEnabled", 0}}, S::Off},
        {L::UselessWarnings, S::Off, {{Written::Flag, "WarningsEnabled", 0}}, S::Off},
        {L::AutoResize, S::Off, {{Written::Flag, "ResizeEnabled", 0}}, S::Off},
        {L::AutoResize, S::On, {{Written::Flag, "ResizeEnabled", 1}}, S::On},
        {L::Popups, S::Block, {{Written::Flag, "Query", 3}}, S::Block},
        {L::Popups, S::Ask, {{Written::Flag, "Query", 1}}, S::Ask},
        {L::Popups, S::Allow, {{Written::Flag, "Query", 0}}, S::Allow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << static_cast<int>(c.id) << " state "
                                        << static_cast<int>(c.state));
        m_settings.WriteSwitch(c.id, c.state);
        for (const Written& w : c.written) {
            if (w.place == Written::Zone)
                EXPECT_EQ(WinePolicy(std::stoul(w.name, nullptr, 16)), w.number) << w.name;
            else if (w.place == Written::Main)
                EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kMainKey, w.name), std::string(w.text)) << w.name;
            else
                EXPECT_EQ(Flag(w.name), w.number) << w.name;
        }
        EXPECT_EQ(m_settings.ReadSwitch(c.id), c.readBack);
    }
}

TEST_F(PresentSettings, OlderBrowsersKeepTwoCookieActionsWithTheStateAsPolicyAndAlwaysRefresh)
{
    SetBrowserVersion("5.50.4807.2300");
    for (const SwitchState state : {SwitchState::Ask, SwitchState::Block, SwitchState::Allow}) {
        m_settings.WriteSwitch(LevelSwitch::Cookies, state);
        EXPECT_EQ(WinePolicy(0x1A02), static_cast<DWORD>(state));
        EXPECT_EQ(WinePolicy(0x1A03), static_cast<DWORD>(state));
        EXPECT_EQ(m_settings.ReadSwitch(LevelSwitch::Cookies), state);
    }
    EXPECT_EQ(WinePolicy(0x1A10), std::nullopt) << "the version-6 action is left alone";

    // Meta refresh is written all the same, for a later browser, but reads as on.
    m_settings.WriteSwitch(LevelSwitch::MetaRefresh, SwitchState::Off);
    EXPECT_EQ(WinePolicy(0x1608), 3u);
    EXPECT_EQ(m_settings.ReadSwitch(LevelSwitch::MetaRefresh), SwitchState::On);
    EXPECT_FALSE(m_settings.IsBrowser6OrLater());
}

TEST_F(PresentSettings, AbsentValuesReadAsTheBrowsersDefaults)
{
    // Nothing stored: scripts, Java (high safety), ActiveX, cookies and meta refresh allowed,
    // pictures, animations and sounds shown, every flag on, popups allowed.
    for (const SwitchInfo& info : kSwitches)
        EXPECT_EQ(m_settings.ReadSwitch(info.id), info.threeWay ? SwitchState::Allow : SwitchState::On)
            << static_cast<int>(info.id);
}

TEST_F(PresentSettings, StoredValuesOtherProgramsLeftReadSafely)
{
    struct Case {
        const char* zoneValue;
        DWORD policy;
        LevelSwitch id;
        SwitchState expected;
    };
    const Case cases[] = {
        {"1400", 1, LevelSwitch::Scripts, SwitchState::Off},      // "ask" is not "on"
        {"1200", 1, LevelSwitch::ActiveXControls, SwitchState::On}, // only 3 turns them off
        {"1C00", 0x30000, LevelSwitch::JavaApplets, SwitchState::On},
        {"1A10", 0x7777, LevelSwitch::Cookies, SwitchState::Allow},
        {"1608", 1, LevelSwitch::MetaRefresh, SwitchState::On},
    };
    for (const Case& c : cases) {
        zones_test::WriteZoneDword(HKEY_CURRENT_USER, 3, c.zoneValue, c.policy);
        EXPECT_EQ(m_settings.ReadSwitch(c.id), c.expected) << c.zoneValue;
    }
    // A display option is off only when it says "no", in any case.
    WriteString(HKEY_CURRENT_USER, kMainKey, "Display Inline Images", "NO");
    EXPECT_EQ(m_settings.ReadSwitch(LevelSwitch::Images), SwitchState::Off);
    WriteString(HKEY_CURRENT_USER, kMainKey, "Display Inline Images", "maybe");
    EXPECT_EQ(m_settings.ReadSwitch(LevelSwitch::Images), SwitchState::On);
    // A popup mode that is no mode is not NoChange: popups are then allowed.
    test::SetSettingDword(HKEY_CURRENT_USER, "Query", 2);
    EXPECT_EQ(m_settings.ReadSwitch(LevelSwitch::Popups), SwitchState::Allow);
    test::SetSettingDword(HKEY_CURRENT_USER, "FlashEnabled", 7);
    EXPECT_EQ(m_settings.ReadSwitch(LevelSwitch::FlashAutoplay), SwitchState::On);
}

TEST_F(PresentSettings, TurningImagesOffKeepsTheAltTextChoiceOnceAndExpandsIt)
{
    struct Case {
        std::optional<std::string> browserValue; // Main "Expand Alt Text" before
        std::optional<std::string> keptBefore;   // the add-on's copy before
        std::string keptAfter;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "yes"}, // absent reads as the browser's default
        {std::string("no"), std::nullopt, "no"},
        {std::string("no"), std::string(""), "no"}, // an empty copy is no copy
        {std::string("no"), std::string("kept"), "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keptAfter);
        ::SHDeleteValueA(HKEY_CURRENT_USER, kMainKey, "Expand Alt Text");
        ::SHDeleteValueA(HKEY_CURRENT_USER, kAddonKey, "Expand Alt Text");
        if (c.browserValue)
            WriteString(HKEY_CURRENT_USER, kMainKey, "Expand Alt Text", *c.browserValue);
        if (c.keptBefore)
            test::SetSettingString(HKEY_CURRENT_USER, "Expand Alt Text", *c.keptBefore);
        m_settings.WriteSwitch(LevelSwitch::Images, SwitchState::Off);
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kMainKey, "Display Inline Images"), std::string("no"));
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kMainKey, "Expand Alt Text"), std::string("yes"));
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kAddonKey, "Expand Alt Text"), c.keptAfter);
    }
    // Turning them on keeps a copy too, and leaves the browser's alt text choice alone.
    ::SHDeleteValueA(HKEY_CURRENT_USER, kAddonKey, "Expand Alt Text");
    WriteString(HKEY_CURRENT_USER, kMainKey, "Expand Alt Text", "no");
    m_settings.WriteSwitch(LevelSwitch::Images, SwitchState::On);
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kMainKey, "Display Inline Images"), std::string("yes"));
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kMainKey, "Expand Alt Text"), std::string("no"));
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kAddonKey, "Expand Alt Text"), std::string("no"));
}

// Without a zone manager that sets policies (Wine's own answers E_NOTIMPL) the switch keeps
// its value, and reading tells the truth.
TEST_F(PresentSettings, AZoneWriteThatFailsLeavesTheSwitchAsItWas)
{
    zones_test::WriteZoneDword(HKEY_CURRENT_USER, 3, "1400", 0);
    ASSERT_EQ(zones_test::CallStandInExport("DllUnregisterServer"), S_OK);
    m_settings.WriteSwitch(LevelSwitch::Scripts, SwitchState::Off);
    m_settings.WriteSwitch(LevelSwitch::ActiveXControls, SwitchState::Off);
    const SwitchState scripts = m_settings.ReadSwitch(LevelSwitch::Scripts);
    const SwitchState activeX = m_settings.ReadSwitch(LevelSwitch::ActiveXControls);
    ASSERT_EQ(zones_test::CallStandInExport("DllRegisterServer"), S_OK);
    EXPECT_EQ(scripts, SwitchState::On);
    EXPECT_EQ(activeX, SwitchState::On);
}

} // namespace
