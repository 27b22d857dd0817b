// One irritation level: a name and fifteen switches, stored in a level key of the
// registry. Copies are deep and independent; the options page edits copies.
#pragma once

#include "levels/ic_browser_settings.h"
#include "levels/switch_comparison.h"
#include "levels/switch_state.h"

#include <string>

// The three "Set all" choices of the options page.
enum class SetAllTo { Off, On, NoChange };

class CICLevelRecord {
public:
    // Named "Irritation Level", every switch NoChange, not original, no factory level.
    CICLevelRecord();
    virtual ~CICLevelRecord() = default;
    CICLevelRecord(const CICLevelRecord&) = default;
    CICLevelRecord& operator=(const CICLevelRecord&) = default;

    const std::string& Name() const { return m_strName; }
    SwitchState Switch(LevelSwitch id) const { return m_states[static_cast<std::size_t>(id)]; }
    const SwitchStates& Switches() const { return m_states; }
    bool IsOriginal() const { return m_bOriginal; }
    int FactoryLevel() const { return m_nFactoryLevel; }
    // A switch or the name was given a new value since the last Load or Save.
    bool IsModified() const { return m_bModified; }

    // Each marks the record modified only when the value changes (names compare by case).
    void SetName(const std::string& name);
    void SetSwitch(LevelSwitch id, SwitchState state);
    void SetAll(SetAllTo choice);
    void SetOriginal(bool original) { m_bOriginal = original; }
    void SetFactoryLevel(int factoryLevel) { m_nFactoryLevel = factoryLevel; }
    void MarkModified() { m_bModified = true; }

    // Reads the user's level key numbered index, or with factory the factory level key
    // numbered index (a negative index reads the saved level key of that root). Absent
    // values keep their defaults: name "noName", not original, no factory level, and the
    // switches as they were. A factory level's number is its key's number.
    void Load(int index, bool factory);
    // Writes the user's level key numbered index (the saved level key when negative).
    void Save(int index);

    // Takes every switch from the present settings; as the original level it is also
    // named "Original and Disabled Settings" and marked original.
    void CaptureCurrent(CICBrowserSettings& settings, bool asOriginal);
    // Takes the present setting of every switch this level does not leave alone; true
    // when that changed any.
    bool RefreshFromCurrent(CICBrowserSettings& settings);
    // Carries out every switch that is not NoChange.
    bool Apply(CICBrowserSettings& settings) const;

    bool Matches(const CICLevelRecord& other, MatchMode mode, bool browser6) const;
    // The same record, or the same name, original flag and matching switches.
    bool Equals(const CICLevelRecord& other, MatchMode mode, bool browser6) const;
    // False for a level that came from no factory level; otherwise whether it is no
    // longer equal to that factory level as stored now.
    bool DiffersFromFactory(MatchMode mode, bool browser6) const;
    int Score(bool browser6) const;

    // "Restore factory defaults" is offered for a level from a factory level that differs
    // from it or whose name is being edited.
    bool CanRestoreFactoryDefaults(bool nameEdited, bool browser6) const;
    // Reloads the factory level this level came from and marks it modified; false (and
    // nothing changes) when it came from none.
    bool RestoreFactoryDefaults();

private:
    std::string m_strName;
    bool m_bModified = false;
    SwitchStates m_states;
    bool m_bOriginal = false;
    int m_nFactoryLevel = -1;
};
