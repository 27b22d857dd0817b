/*
 * Checks which sound file is chosen from the stored registry values and from a default file in the
 * Windows Media folder. The fixture wipes the settings and deletes that default file around each
 * test, so a test starts with neither and adds what it needs. The suppressed sound runs through a
 * table of stored value, file presence and force flag; the allowed sound has no such default to
 * fall back on.
 */
#include "foundation/sounds.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "support/raw_registry.h"
#include "support/settings_writers.h"

#include <gtest/gtest.h>

namespace {

class Sounds : public test::CleanSettingsTest {
protected:
    // The base class wipes the settings first. A failed assertion here makes the test framework
    // skip the test body.
    void SetUp() override
    {
        CleanSettingsTest::SetUp();
        char windows[MAX_PATH];
        ASSERT_NE(::GetWindowsDirectoryA(windows, MAX_PATH), 0u);
        m_media = JoinPath(windows, "Media");
        // This is a path in the real Windows folder, so creating the file usually needs
        // administrator rights.
        m_defaultSound = JoinPath(m_media, "AdWardenSuppressed.wav");
        ::DeleteFileA(m_defaultSound.c_str());
    }
    void TearDown() override
    {
        ::DeleteFileA(m_defaultSound.c_str());
        CleanSettingsTest::TearDown();
    }

    // An empty file is enough, as the tests look only at the returned path. A failure to create
    // the folder is ignored because it normally exists already.
    void InstallDefaultSound()
    {
        ::CreateDirectoryA(m_media.c_str(), nullptr);
        const HANDLE file = ::CreateFileA(m_defaultSound.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::CloseHandle(file);
    }

    std::string m_media;
    std::string m_defaultSound;
};

TEST_F(Sounds, SuppressedSoundFollowsTheStoredValueAndTheDefaultFile)
{
    // These two markers stand for "write no value" and "expect the default path"; the latter is
    // known only at run time.
    constexpr const char* kAbsent = "<absent>";
    constexpr const char* kDefault = "<default file>";
    const struct {
        const char* stored;
        bool defaultFileExists;
        bool forceDefault;
        const char* expected;
    } cases[] = {
        {kAbsent, false, false, ""},
        {"xz", false, false, ""},
        {kAbsent, true, false, kDefault},
        {"xz", true, false, kDefault},
        {"XZ", true, false, "XZ"}, // the marker is compared exactly
        {"", true, false, ""},     // empty: no sound, even with the default file there
        {"C:\\no\\such.wav", true, false, "C:\\no\\such.wav"},
        {"C:\\no\\such.wav", true, true, kDefault},
        {"", true, true, kDefault},
        {"C:\\no\\such.wav", false, true, ""},
    };
    for (const auto& c : cases) {
        // Each row starts from nothing, so a value or file left by the row before cannot decide
        // its result.
        test::WipeSettings();
        ::DeleteFileA(m_defaultSound.c_str());
        if (c.defaultFileExists)
            InstallDefaultSound();
        // This compares addresses, not text: only rows that use the kAbsent pointer itself skip
        // the write. A row with "" does store an empty string, which is a different case.
        if (c.stored != kAbsent)
            test::RawSetString(HKEY_CURRENT_USER, "SupressedSoundFile", c.stored);
        const std::string expected = c.expected == kDefault ? m_defaultSound : std::string(c.expected);
        EXPECT_EQ(GetSuppressedSoundFile(c.forceDefault), expected)
            << "stored " << c.stored << ", file " << c.defaultFileExists << ", force " << c.forceDefault;
    }
}

TEST_F(Sounds, AllowedSoundIsTheStoredFileOrNone)
{
    // With no value stored the result is empty. The path stored next is returned as it stands,
    // though the test never creates that file.
    EXPECT_EQ(GetAllowedSoundFile(), "");
    test::RawSetString(HKEY_CURRENT_USER, "AllowedSoundFile", "C:\\ok.wav");
    EXPECT_EQ(GetAllowedSoundFile(), "C:\\ok.wav");
}

} // namespace
