#include "levels/ic_level_control.h"

#include "foundation/messages.h"
#include "foundation/settings.h"
#include "levels/level_keys.h"
#include "levels/switch_toggle.h"

namespace {

// Where the settings in force while disabled are kept until enabling restores them.
constexpr int kSavedLevel = -1;

} // namespace

CICLevelControl::CICLevelControl(CICLevelCollection& levels, CICBrowserSettings& settings)
    : m_levels(levels), m_settings(settings)
{
}

void CICLevelControl::Announce(bool pageRefresh, LevelChangeSite& site)
{
    site.BroadcastSettingChange();
    site.NotifyToolbars(pageRefresh ? kNotifyLevelApplied : kNotifyLevelAppliedQuietly);
}

bool CICLevelControl::ChooseLevel(int sliderIndex, LevelChangeSite& site)
{
    if (m_bAsking || ReadSetting(setting::Disabled))
        return false;
    const CICLevelRecord* chosen = m_levels.RecordAt(sliderIndex);
    if (!chosen)
        return false;
    if (sliderIndex != m_levels.CurrentSliderIndex()) {
        const CICLevelRecord* current = m_levels.CurrentRecord();
        const bool refresh = current && NeedsPageRefresh(current->Switches(), chosen->Switches());
        if (!m_levels.ApplyLevel(sliderIndex))
            return false;
        Announce(refresh, site);
        return true;
    }
    // The current level again: it means something only when the settings left it since.
    CICLevelRecord present;
    present.CaptureCurrent(m_settings, false);
    if (present.Matches(*chosen, MatchMode::EitherNoChange, Browser6()))
        return false;
    m_bAsking = true;
    const bool confirmed = site.ConfirmActivate(chosen->Name());
    m_bAsking = false;
    // The question let messages through; the level may be gone.
    chosen = m_levels.RecordAt(sliderIndex);
    if (!confirmed || !chosen)
        return false;
    const bool refresh = NeedsPageRefresh(present.Switches(), chosen->Switches());
    if (!m_levels.ApplyLevel(sliderIndex))
        return false;
    Announce(refresh, site);
    return true;
}

bool CICLevelControl::ApplyEditedLevels(int sliderIndex, LevelChangeSite& site)
{
    if (!m_levels.ApplyLevel(sliderIndex))
        return false;
    site.BroadcastSettingChange();
    site.NotifyToolbars(kNotifyLevelsEdited);
    return true;
}

void CICLevelControl::ToggleSwitch(LevelSwitch id, LevelChangeSite& site)
{
    if (ReadRestrictionMask(setting::ChangeBlock) & InfoOf(id).switchBit) {
        site.ShowNotAuthorized();
        return;
    }
    m_settings.WriteSwitch(id, NextToggleState(id, m_settings.ReadSwitch(id), Browser6()));
    // What the browser made of the write (version 6 turns "ask" into "on") is what the
    // current level keeps.
    if (CICLevelRecord* current = m_levels.CurrentRecord()) {
        current->SetSwitch(id, m_settings.ReadSwitch(id));
        m_levels.SaveOne(m_levels.CurrentSliderIndex());
    }
    const ToggleAnnouncement announcement = AnnouncementOf(id);
    if (announcement.broadcast)
        site.BroadcastSettingChange();
    if (announcement.refreshOwnPage)
        site.RefreshOwnPage();
    if (announcement.code)
        site.NotifyToolbars(announcement.code);
}

void CICLevelControl::SetDisabled(bool disable, LevelChangeSite& site)
{
    WriteSetting(setting::Disabled, disable);
    // With the original level current, the settings in force are the original ones either way.
    if (m_levels.CurrentPosition() != m_levels.OriginalPosition()) {
        const bool refresh = disable ? Disable() : Enable();
        Announce(refresh, site);
    }
    site.NotifyDisabledChanged();
}

// Each true when the pages must load again.
bool CICLevelControl::Disable()
{
    CICLevelRecord present;
    present.CaptureCurrent(m_settings, false);
    const CICLevelRecord* original = m_levels.OriginalRecord();
    const bool refresh = original && NeedsPageRefresh(original->Switches(), present.Switches());
    present.Save(kSavedLevel);
    m_levels.ApplyOriginal();
    return refresh;
}

bool CICLevelControl::Enable()
{
    m_levels.ApplyLevel(m_levels.CurrentSliderIndex());
    CICLevelRecord saved; // every switch NoChange while no saved level is stored
    saved.Load(kSavedLevel, false);
    const CICLevelRecord* original = m_levels.OriginalRecord();
    const bool refresh = original && NeedsPageRefresh(original->Switches(), saved.Switches());
    saved.Apply(m_settings);
    DeleteRegTree(HKEY_CURRENT_USER, UserLevelKey(kSavedLevel).path.c_str());
    return refresh;
}

bool CICLevelControl::FollowOutsideChange()
{
    // While disabled the original level's settings are in force; they are no change the
    // user made to the current level.
    if (ReadSetting(setting::Disabled))
        return false;
    CICLevelRecord* current = m_levels.CurrentRecord();
    if (!current || !current->RefreshFromCurrent(m_settings))
        return false;
    m_levels.SaveOne(m_levels.CurrentSliderIndex());
    return true;
}
