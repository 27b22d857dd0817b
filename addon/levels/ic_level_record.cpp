/*
 * Carries one level between the registry, the live browser settings and comparison with other
 * levels. Load and Save pass the switches as one packed number and clear the modified flag, which
 * the setters raise again only on a real change. CaptureCurrent and RefreshFromCurrent read the
 * live settings and Apply writes them. Throughout, NoChange marks a switch the level leaves alone,
 * and a negative factory number marks a level with no factory origin.
 */
#include "levels/ic_level_record.h"

#include "foundation/settings.h"
#include "levels/level_keys.h"
#include "levels/level_texts.h"
#include "levels/settings_packing.h"

namespace {

// The order in which a level is carried out.
constexpr LevelSwitch kApplyOrder[] = {
    LevelSwitch::Scripts,         LevelSwitch::Images,      LevelSwitch::ImageAnimation,
    LevelSwitch::BackgroundSounds, LevelSwitch::FlashAutoplay, LevelSwitch::JavaApplets,
    LevelSwitch::ActiveXControls, LevelSwitch::Marquees,    LevelSwitch::ScriptTimers,
    LevelSwitch::MouseTricks,     LevelSwitch::UselessWarnings, LevelSwitch::Cookies,
    LevelSwitch::Popups,          LevelSwitch::MetaRefresh, LevelSwitch::AutoResize,
};

} // namespace

CICLevelRecord::CICLevelRecord() : m_strName(level_text::kNewLevel), m_states(AllSwitches(SwitchState::NoChange)) {}

void CICLevelRecord::SetName(const std::string& name)
{
    if (name == m_strName)
        return;
    m_strName = name;
    m_bModified = true;
}

void CICLevelRecord::SetSwitch(LevelSwitch id, SwitchState state)
{
    // The enumerator serves as the array index here and in Switch, so LevelSwitch values must stay
    // within the bounds of SwitchStates.
    SwitchState& held = m_states[static_cast<std::size_t>(id)];
    if (held == state)
        return;
    held = state;
    m_bModified = true;
}

void CICLevelRecord::SetAll(SetAllTo choice)
{
    for (const SwitchInfo& info : kSwitches) {
        SwitchState state = SwitchState::NoChange;
        // Three-way switches use Block and Allow where the others use Off and On. Any other choice
        // leaves the initial NoChange.
        if (choice == SetAllTo::Off)
            state = info.threeWay ? SwitchState::Block : SwitchState::Off;
        else if (choice == SetAllTo::On)
            state = info.threeWay ? SwitchState::Allow : SwitchState::On;
        SetSwitch(info.id, state);
    }
}

void CICLevelRecord::Load(int index, bool factory)
{
    const LevelKey key = factory ? FactoryLevelKey(index) : UserLevelKey(index);
    const char* path = key.path.c_str();
    m_bOriginal = ReadRegDword(key.root, path, level_value::kOriginal, 0) != 0;
    m_strName = ReadRegString(key.root, path, level_value::kName, level_text::kUnnamed);
    // A factory level takes its number from its key. For a user level an absent value reads as
    // 0xFFFFFFFF and becomes -1, the same pattern that Save writes for a level without one.
    m_nFactoryLevel = factory ? index
                              : static_cast<int>(ReadRegDword(key.root, path, level_value::kFactoryLevel,
                                                              static_cast<DWORD>(-1)));
    const DWORD packed = ReadRegDword(key.root, path, level_value::kSettings, kSettingsAbsent);
    // Without stored settings the switches stay as they were, which for a new record means
    // NoChange throughout.
    if (packed != kSettingsAbsent)
        m_states = UnpackSettings(packed);
    m_bModified = false;
}

void CICLevelRecord::Save(int index)
{
    // The target is a user key even for a record loaded from a factory key; this is how factory
    // levels become the user's own.
    const LevelKey key = UserLevelKey(index);
    const char* path = key.path.c_str();
    WriteRegDword(key.root, path, level_value::kSettings, PackSettings(m_states));
    WriteRegString(key.root, path, level_value::kName, m_strName);
    WriteRegDword(key.root, path, level_value::kOriginal, m_bOriginal ? 1 : 0);
    WriteRegDword(key.root, path, level_value::kFactoryLevel, static_cast<DWORD>(m_nFactoryLevel));
    m_bModified = false;
}

void CICLevelRecord::CaptureCurrent(CICBrowserSettings& settings, bool asOriginal)
{
    if (asOriginal) {
        SetName(level_text::kOriginal);
        m_bOriginal = true;
    }
    for (const SwitchInfo& info : kSwitches)
        SetSwitch(info.id, settings.ReadSwitch(info.id));
    // Overrides what the loop just read, because before version 6 meta refresh is no setting of
    // its own and simply happens.
    if (!settings.IsBrowser6OrLater())
        SetSwitch(LevelSwitch::MetaRefresh, SwitchState::On);
}

bool CICLevelRecord::RefreshFromCurrent(CICBrowserSettings& settings)
{
    const bool browser6 = settings.IsBrowser6OrLater();
    bool changed = false;
    for (const SwitchInfo& info : kSwitches) {
        // A switch the level leaves alone stays that way, so the present setting does not creep
        // into it.
        if (Switch(info.id) == SwitchState::NoChange)
            continue;
        if (info.id == LevelSwitch::MetaRefresh && !browser6) {
            // Older browsers always refresh; that is no change the user made.
            SetSwitch(info.id, SwitchState::On);
            continue;
        }
        const SwitchState present = settings.ReadSwitch(info.id);
        if (present != Switch(info.id)) {
            SetSwitch(info.id, present);
            changed = true;
        }
    }
    return changed;
}

bool CICLevelRecord::Apply(CICBrowserSettings& settings) const
{
    for (const LevelSwitch id : kApplyOrder) {
        SwitchState state = Switch(id);
        if (state == SwitchState::NoChange)
            continue;
        // A two-way switch knows only Off and On, so any other state it holds, such as Allow, is
        // carried out as On. The stored state is not altered.
        if (!InfoOf(id).threeWay && state != SwitchState::Off)
            state = SwitchState::On;
        settings.WriteSwitch(id, state);
    }
    return true;
}

bool CICLevelRecord::Matches(const CICLevelRecord& other, MatchMode mode, bool browser6) const
{
    return SwitchesMatch(m_states, other.m_states, mode, browser6);
}

// The factory level number and the modified flag play no part, so an edited level that is set back
// by hand counts as equal again.
bool CICLevelRecord::Equals(const CICLevelRecord& other, MatchMode mode, bool browser6) const
{
    return this == &other ||
           (m_strName == other.m_strName && m_bOriginal == other.m_bOriginal && Matches(other, mode, browser6));
}

bool CICLevelRecord::DiffersFromFactory(MatchMode mode, bool browser6) const
{
    // The test must precede Load, for which a negative index means the saved level key and not "no
    // level".
    if (m_nFactoryLevel < 0)
        return false;
    CICLevelRecord factory;
    factory.Load(m_nFactoryLevel, true);
    return !Equals(factory, mode, browser6);
}

int CICLevelRecord::Score(bool browser6) const
{
    // The qualifier is required: inside the class, plain Score would find this member and not the
    // free function.
    return ::Score(m_states, browser6);
}

bool CICLevelRecord::CanRestoreFactoryDefaults(bool nameEdited, bool browser6) const
{
    // An edited name settles the answer without reading the factory level from the registry.
    return m_nFactoryLevel >= 0 && (nameEdited || DiffersFromFactory(MatchMode::Exact, browser6));
}

bool CICLevelRecord::RestoreFactoryDefaults()
{
    if (m_nFactoryLevel < 0)
        return false;
    Load(m_nFactoryLevel, true);
    // Load has just cleared the flag, but the user's key still holds the old contents, so the
    // level must count as unsaved.
    m_bModified = true;
    return true;
}
