/*
 * Runs SetTrustedZoneServerCheck against the real registry and checks its return value and the
 * "Flags" value it leaves behind. The fixture saves that value from both the user's and the
 * machine's hive, removes it so that a test starts from nothing, and puts it back afterwards.
 * Tests seed the hives with SetFlags and read them with Flags, so the process needs write access
 * to HKEY_LOCAL_MACHINE.
 */
#include "foundation/names.h"
#include "foundation/trusted_zone.h"

#include <shlwapi.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const std::string kZoneKey = std::string(names::kZonesKey) + "2";

void SetFlags(HKEY root, DWORD value)
{
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(::SHSetValueA(root, kZoneKey.c_str(), "Flags", REG_DWORD, &value, sizeof value), ERROR_SUCCESS);
}

// A missing value and one of another type both give nullopt, so a test can tell "not there" from a
// stored 0.
std::optional<DWORD> Flags(HKEY root)
{
    DWORD value = 0, size = sizeof value, type = 0;
    if (::SHGetValueA(root, kZoneKey.c_str(), "Flags", &type, &value, &size) != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

class TrustedZoneTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedUser = Flags(HKEY_CURRENT_USER);
        m_savedMachine = Flags(HKEY_LOCAL_MACHINE);
        Remove();
    }
    void TearDown() override
    {
        // Removal comes first because only values that existed before are written back; one that
        // was absent must end up absent again.
        Remove();
        if (m_savedUser)
            SetFlags(HKEY_CURRENT_USER, *m_savedUser);
        if (m_savedMachine)
            SetFlags(HKEY_LOCAL_MACHINE, *m_savedMachine);
    }
    static void Remove()
    {
        ::SHDeleteValueA(HKEY_CURRENT_USER, kZoneKey.c_str(), "Flags");
        ::SHDeleteValueA(HKEY_LOCAL_MACHINE, kZoneKey.c_str(), "Flags");
    }

private:
    std::optional<DWORD> m_savedUser;
    std::optional<DWORD> m_savedMachine;
};

TEST_F(TrustedZoneTest, UserValueWinsAndReportsAChange)
{
    SetFlags(HKEY_LOCAL_MACHINE, 0x47);
    SetFlags(HKEY_CURRENT_USER, 0x43);
    // The check is the bit 4: 0x43 | 4 = 0x47. The result is true only when the flags change, so
    // the same call repeated gives false.
    EXPECT_TRUE(SetTrustedZoneServerCheck(true));
    EXPECT_EQ(Flags(HKEY_CURRENT_USER), 0x47u);
    EXPECT_FALSE(SetTrustedZoneServerCheck(true));
    EXPECT_TRUE(SetTrustedZoneServerCheck(false));
    EXPECT_EQ(Flags(HKEY_CURRENT_USER), 0x43u);
    EXPECT_EQ(Flags(HKEY_LOCAL_MACHINE), 0x47u) << "the machine's value is never written";
}

TEST_F(TrustedZoneTest, MachineValueStandsInForAMissingUserValue)
{
    SetFlags(HKEY_LOCAL_MACHINE, 0x47);
    EXPECT_FALSE(SetTrustedZoneServerCheck(true));
    EXPECT_EQ(Flags(HKEY_CURRENT_USER), 0x47u) << "written even when unchanged";
    ::SHDeleteValueA(HKEY_CURRENT_USER, kZoneKey.c_str(), "Flags");
    // With the user's value gone, the machine's 0x47 is the starting point again; clearing 4 gives
    // 0x43, stored for the user.
    EXPECT_TRUE(SetTrustedZoneServerCheck(false));
    EXPECT_EQ(Flags(HKEY_CURRENT_USER), 0x43u);
}

TEST_F(TrustedZoneTest, NeitherValueCountsAsNoFlags)
{
    EXPECT_FALSE(SetTrustedZoneServerCheck(false));
    // Compares unequal to nullopt, so this also proves that a 0 was really written.
    EXPECT_EQ(Flags(HKEY_CURRENT_USER), 0u);
    EXPECT_TRUE(SetTrustedZoneServerCheck(true));
    EXPECT_EQ(Flags(HKEY_CURRENT_USER), 4u);
}

} // namespace
