/*
 * Checks the packing of a level's switches into one 32-bit value and back. PackSettings and
 * UnpackSettings are first held against hand-written values, one switch at a time, then against
 * each other on random states. Last come arbitrary 32-bit values and a state wider than two bits,
 * which show what is normalised. The loops run over kSwitches, so the shift and the three-way flag
 * of each entry decide what is expected.
 */
#include "levels/settings_packing.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Bits 24 and 25, the pair between UselessWarnings at 22 and Popups at 26; no switch owns them.
constexpr std::uint32_t kReservedBits = 0x03000000;

// Any state a record can hold: two-way switches Off, On or NoChange; cookies and popups
// also Block.
SwitchStates RandomStates(std::mt19937& random)
{
    SwitchStates states;
    for (const SwitchInfo& info : kSwitches) {
        // A remainder of 4 reaches 3 (Block); a remainder of 3 stops at 2 (NoChange), since a
        // two-way switch holding 3 would not survive the round trip.
        const std::uint32_t limit = info.threeWay ? 4 : 3;
        states[static_cast<size_t>(info.id)] = static_cast<SwitchState>(random() % limit);
    }
    return states;
}

TEST(SettingsPacking, EverySwitchSitsInItsOwnTwoBits)
{
    struct Case {
        LevelSwitch id;
        SwitchState state;
        std::uint32_t packedAlone; // with every other switch Off (0)
    };
    // Each value is the state shifted to its switch's pair: Cookies at shift 20 with Block (3)
    // gives 3 << 20 = 0x300000.
    const Case cases[] = {
        {LevelSwitch::Scripts, SwitchState::On, 0x1},
        {LevelSwitch::Images, SwitchState::NoChange, 0x8},
        {LevelSwitch::BackgroundSounds, SwitchState::On, 0x10},
        {LevelSwitch::ImageAnimation, SwitchState::On, 0x40},
        {LevelSwitch::FlashAutoplay, SwitchState::NoChange, 0x200},
        {LevelSwitch::JavaApplets, SwitchState::On, 0x400},
        {LevelSwitch::ActiveXControls, SwitchState::On, 0x1000},
        {LevelSwitch::Marquees, SwitchState::NoChange, 0x8000},
        {LevelSwitch::ScriptTimers, SwitchState::On, 0x10000},
        {LevelSwitch::MouseTricks, SwitchState::On, 0x40000},
        {LevelSwitch::Cookies, SwitchState::Block, 0x300000},
        {LevelSwitch::UselessWarnings, SwitchState::On, 0x400000},
        {LevelSwitch::Popups, SwitchState::Ask, 0x04000000},
        {LevelSwitch::Popups, SwitchState::Block, 0x0C000000},
        {LevelSwitch::MetaRefresh, SwitchState::NoChange, 0x20000000},
        {LevelSwitch::AutoResize, SwitchState::On, 0x40000000},
        {LevelSwitch::AutoResize, SwitchState::NoChange, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        SwitchStates states = AllSwitches(SwitchState::Off);
        states[static_cast<size_t>(c.id)] = c.state;
        EXPECT_EQ(PackSettings(states), c.packedAlone);
        EXPECT_EQ(UnpackSettings(c.packedAlone), states);
    }
    EXPECT_EQ(PackSettings(AllSwitches(SwitchState::NoChange)), 0xA8AAAAAAu) << "bits 24-25 stay 0";
    EXPECT_EQ(PackSettings(AllSwitches(SwitchState::Off)), 0u);
}

TEST(SettingsPacking, UnpackingAPackedLevelGivesItBack)
{
    // The fixed seed gives the same sequence on each run, so a failing value can be reproduced.
    std::mt19937 random(4711);
    for (int i = 0; i < 20000; ++i) {
        const SwitchStates states = RandomStates(random);
        const std::uint32_t packed = PackSettings(states);
        ASSERT_EQ(packed & kReservedBits, 0u);
        ASSERT_NE(packed, kSettingsAbsent) << "no level packs to the value an absent one reads as";
        ASSERT_EQ(UnpackSettings(packed), states) << std::hex << packed;
    }
}

TEST(SettingsPacking, AnyStoredValueUnpacksToStatesARecordCanHold)
{
    // Values other programs wrote: reserved bits are dropped, a two-way switch stored as 3
    // reads as On, and what is read packs to the same value otherwise.
    std::mt19937 random(815);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t stored = static_cast<std::uint32_t>(random());
        const SwitchStates states = UnpackSettings(stored);
        std::uint32_t expected = stored & ~kReservedBits;
        for (const SwitchInfo& info : kSwitches) {
            const SwitchState state = states[static_cast<size_t>(info.id)];
            if (!info.threeWay) {
                ASSERT_NE(state, SwitchState::Block);
                // A two-way 3 comes back as On (1), so the pair's high bit goes: at shift 8, 0x300
                // becomes 0x100.
                if (((stored >> info.settingsShift) & 3u) == 3u)
                    expected &= ~(2u << info.settingsShift);
            }
        }
        ASSERT_EQ(PackSettings(states), expected) << std::hex << stored;
    }
}

TEST(SettingsPacking, StatesKeepOnlyTheirLowTwoBits)
{
    SwitchStates states = AllSwitches(SwitchState::Off);
    // 5 is binary 101: the low two bits are On, and the third would spill into the pair of Images
    // if it were not masked off.
    states[static_cast<size_t>(LevelSwitch::Scripts)] = static_cast<SwitchState>(0x5);
    EXPECT_EQ(PackSettings(states), 0x1u);
}

} // namespace
