// SetZoneActionPolicy of the stand-in, read back through Wine's own GetZoneActionPolicy.
#include "zones_environment.h"

#include "winlib/com_ptr.h"

#include <gtest/gtest.h>
#include <urlmon.h>

namespace {

using zones_test::CZoneKeysReset;

class ZonePolicy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetZoneManager,
                                     m_manager.put_void()),
                  S_OK);
    }

    HRESULT Set(DWORD zone, DWORD action, DWORD policy, URLZONEREG where)
    {
        return m_manager->SetZoneActionPolicy(zone, action, reinterpret_cast<BYTE*>(&policy), sizeof policy, where);
    }

    CZoneKeysReset m_reset;
    winlib::ComPtr<IInternetZoneManager> m_manager;
};

TEST_F(ZonePolicy, APolicyIsWrittenUnderTheActionsHexNameWhereWineReadsIt)
{
    struct Case {
        DWORD zone;
        DWORD action;
        DWORD policy;
        URLZONEREG where;
        HKEY root;
        const char* name;
    };
    const Case cases[] = {
        {3, 0x1400, 3, URLZONEREG_HKCU, HKEY_CURRENT_USER, "1400"},
        {3, 0x1A10, 1, URLZONEREG_DEFAULT, HKEY_CURRENT_USER, "1A10"},
        {3, 0x1C00, 0x10000, URLZONEREG_HKCU, HKEY_CURRENT_USER, "1C00"},
        {2, 0x1200, 3, URLZONEREG_HKLM, HKEY_LOCAL_MACHINE, "1200"},
        {1, 0x1608, 0, URLZONEREG_HKCU, HKEY_CURRENT_USER, "1608"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from a value the write must replace.
        zones_test::WriteZoneDword(c.root, c.zone, c.name, 0x7777);
        ASSERT_EQ(Set(c.zone, c.action, c.policy, c.where), S_OK);
        DWORD stored = 0;
        EXPECT_TRUE(zones_test::ReadZoneDword(c.root, c.zone, c.name, stored));
        EXPECT_EQ(stored, c.policy);
        DWORD read = 0xFFFF;
        EXPECT_EQ(m_manager->GetZoneActionPolicy(c.zone, c.action, reinterpret_cast<BYTE*>(&read), sizeof read,
                                                 c.where),
                  S_OK);
        EXPECT_EQ(read, c.policy);
    }
}

TEST_F(ZonePolicy, WhatIsNoPolicyOfAZoneIsRefusedAndNothingIsWritten)
{
    zones_test::DeleteZoneValue(HKEY_CURRENT_USER, 3, "1400");
    DWORD policy = 3;
    EXPECT_EQ(m_manager->SetZoneActionPolicy(3, 0x1400, reinterpret_cast<BYTE*>(&policy), 2, URLZONEREG_HKCU),
              E_INVALIDARG);
    EXPECT_EQ(m_manager->SetZoneActionPolicy(3, 0x1400, nullptr, sizeof policy, URLZONEREG_HKCU), E_INVALIDARG);
    EXPECT_EQ(Set(3, 0x1400, 3, static_cast<URLZONEREG>(7)), E_INVALIDARG);
    EXPECT_EQ(Set(77, 0x1400, 3, URLZONEREG_HKCU), E_INVALIDARG);
    DWORD stored = 0;
    EXPECT_FALSE(zones_test::ReadZoneDword(HKEY_CURRENT_USER, 3, "1400", stored));
}

} // namespace
