#include "levels/ic_level_collection.h"

#include "foundation/format_text.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "levels/level_keys.h"
#include "levels/level_texts.h"
#include "resources/resource.h"

#include <string>

namespace {

// The bits the installer leaves in "InstallSettings", each a switch the user chose off.
struct InstallBit {
    std::uint32_t bit;
    LevelSwitch id;
};
constexpr InstallBit kInstallBits[] = {
    {0x1, LevelSwitch::ImageAnimation}, {0x2, LevelSwitch::BackgroundSounds}, {0x4, LevelSwitch::FlashAutoplay},
    {0x8, LevelSwitch::Marquees},       {0x10, LevelSwitch::AutoResize},      {0x20, LevelSwitch::ScriptTimers},
};

// "InstallSettings" with every bit set is left by an upgrade, not by a first install.
constexpr std::uint32_t kInstallUpgrade = 0xFFFFFFFF;

} // namespace

CICLevelCollection::CICLevelCollection(CICBrowserSettings& settings)
    : m_settings(settings), m_bShowOriginal(ReadSetting(setting::ShowOriginalSettings))
{
    LoadAll();
}

CICLevelCollection::CICLevelCollection(const CICLevelCollection& other)
    : m_settings(other.m_settings), m_bShowOriginal(ReadSetting(setting::ShowOriginalSettings))
{
    CopyFrom(other);
    // Only the collection's own flag starts clear. The records are copied together with their
    // modified flags, so IsModified can still be true for a fresh copy.
    m_bDirty = false;
}

void CICLevelCollection::LoadAll()
{
    m_records.clear();
    int count = CountSubkeys(UserLevelsKey());
    // No user level keys means that nothing was saved yet, so the factory levels stand in until
    // SaveAll writes them out as the user's.
    const bool fromFactory = count == 0;
    if (fromFactory)
        count = CountSubkeys(FactoryLevelsKey());
    bool originalFound = false;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<CICLevelRecord>();
        record->Load(i, fromFactory);
        originalFound = originalFound || record->IsOriginal();
        m_records.push_back(std::move(record));
    }

    std::uint32_t installBits = ReadSetting(setting::InstallSettings);
    // Removed as soon as it is read, so that a later load does not act on the same request again.
    DeleteSetting(setting::InstallSettings);
    const bool upgrade = installBits == kInstallUpgrade;
    // Left in place, the upgrade marker would pass for all six install choices and turn every one
    // of those switches off.
    if (upgrade)
        installBits = 0;

    // A missing original level comes first, because the later branches work on a current level
    // that this set-up has yet to choose.
    if (!originalFound)
        SetUpFirstStart(installBits);
    else if (installBits != 0)
        ApplyInstallSettingsToCurrent(installBits);
    else if (upgrade && !ReadSetting(setting::HasUpgraded))
        CheckUpgradedCurrentLevel();
    m_bDirty = false;
}

void CICLevelCollection::SetUpFirstStart(std::uint32_t installBits)
{
    auto original = std::make_unique<CICLevelRecord>();
    // Must run before ChooseDefaultLevel writes any switch: this record is what preserves the
    // settings the user had before the add-on changed them.
    original->CaptureCurrent(m_settings, true);
    int place = PositionByScore(*original);
    // More permissive than every level: at a first start no user level is stored yet, so
    // this is a place before the first, which puts it at the end.
    if (place == kNoPosition)
        place = CountSubkeys(UserLevelsKey()) - 2;
    const int originalPosition = InsertAtPosition(m_records, std::move(original), place);

    if (!FactoryIsLocal()) {
        ChooseDefaultLevel(originalPosition, installBits);
        return;
    }
    // The factory levels are the user's own: start on the highest level that is not the
    // original one.
    const int count = Count();
    // With five levels and the original at position 2 this gives 4; with the original at position
    // 4 it gives 3.
    int current = count - 1;
    if (originalPosition == count - 1)
        current = originalPosition == 0 ? count : count - 2;
    // The levels must be stored before CurrentSliderIndex is called below, since it limits the
    // current level by the number of stored user keys.
    SaveAll();
    WriteSetting(setting::CurrentLevel, static_cast<DWORD>(current));
    // ApplyLevel expects a slider index, so the position just stored is read back through
    // CurrentSliderIndex and not passed directly.
    ApplyLevel(CurrentSliderIndex());
}

void CICLevelCollection::ChooseDefaultLevel(int originalPosition, std::uint32_t installBits)
{
    // The installer's choices take effect at once, before the default level is taken
    // from the settings they leave.
    m_settings.WriteSwitch(LevelSwitch::Popups, SwitchState::Block);
    // Each bit is tested on its own: 0x5 turns off ImageAnimation (0x1) and FlashAutoplay (0x4).
    // Bits outside the table are ignored.
    for (const InstallBit& install : kInstallBits)
        if (installBits & install.bit)
            m_settings.WriteSwitch(install.id, SwitchState::Off);

    auto standard = std::make_unique<CICLevelRecord>();
    standard->CaptureCurrent(m_settings, false);
    // Apply skips NoChange, so if this level is added to the list it will leave the user's cookie
    // setting alone.
    standard->SetSwitch(LevelSwitch::Cookies, SwitchState::NoChange);
    const bool browser6 = m_settings.IsBrowser6OrLater();
    int current = kNoPosition;
    // The first match wins. The original level is passed over because it may hold the same
    // switches, yet must not become the default.
    for (int i = 0; i < Count() && current == kNoPosition; ++i)
        if (!m_records[i]->IsOriginal() && m_records[i]->Matches(*standard, MatchMode::EitherNoChange, browser6))
            current = i;
    if (current == kNoPosition) {
        standard->SetName(LoadResourceString(IDS_DEFAULT_LEVEL));
        int place = PositionByScore(*standard);
        // No level scores as high, so the new one goes in at the original level's place.
        if (place == kNoPosition)
            place = originalPosition;
        current = InsertAtPosition(m_records, std::move(standard), place);
    }
    SaveAll();
    // Stored as current without a call to ApplyLevel: the level was matched against, or captured
    // from, the settings already in force.
    WriteSetting(setting::CurrentLevel, static_cast<DWORD>(current));
}

void CICLevelCollection::CheckUpgradedCurrentLevel()
{
    // Upgrades from a version without the original level on the slider stored its fifth
    // factory level one place too high.
    const int current = CurrentPosition();
    const CICLevelRecord* fifth = RecordAt(4);
    if (ToPosition(current) == current + 1 && current == 5 && fifth && fifth->FactoryLevel() == 4)
        WriteSetting(setting::CurrentLevel, 4);
    WriteSetting(setting::HasUpgraded, true);
}

void CICLevelCollection::ApplyInstallSettingsToCurrent(std::uint32_t installBits)
{
    CICLevelRecord* current = RecordAt(CurrentSliderIndex());
    // Without a current level, on the original level or while disabled, the installer's choices
    // are dropped; LoadAll has already deleted them. The original level must keep recording the
    // user's earlier settings.
    if (!current || current->IsOriginal() || ReadSetting(setting::Disabled))
        return;
    for (const InstallBit& install : kInstallBits)
        if (installBits & install.bit)
            current->SetSwitch(install.id, SwitchState::Off);
    // Keys are numbered by position, not by slider index, hence PositionOf. Apply then carries out
    // the whole level, not just the switches changed here.
    current->Save(PositionOf(current));
    current->Apply(m_settings);
}

void CICLevelCollection::SaveAll()
{
    // The old keys go first. After a deletion from six levels to five, the sixth key would
    // otherwise remain and be counted as a level at the next load.
    DeleteRegTree(HKEY_CURRENT_USER, UserLevelsKey().path.c_str());
    for (int i = 0; i < Count(); ++i)
        m_records[i]->Save(i);
    m_bDirty = false;
}

// Suits a level whose contents changed while the order did not: it writes one numbered key and
// leaves the others and m_bDirty untouched. After a move or deletion, SaveAll is needed to
// renumber.
void CICLevelCollection::SaveOne(int sliderIndex)
{
    const int position = ToPosition(sliderIndex);
    if (CICLevelRecord* record = AtPosition(position))
        record->Save(position);
}

LevelNumbering CICLevelCollection::Numbering() const
{
    // Built anew for every conversion, so that an insertion, a move or a change of m_bShowOriginal
    // takes effect at once.
    return {Count(), OriginalPosition(), m_bShowOriginal};
}

CICLevelRecord* CICLevelCollection::AtPosition(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return m_records[position].get();
}

int CICLevelCollection::PositionOf(const CICLevelRecord* record) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_records[i].get() == record)
            return i;
    return kNoPosition;
}

// For scores 10, 20 and 30, a record scoring 20 gets position 1, ahead of its equal, and one
// scoring 31 gets kNoPosition.
int CICLevelCollection::PositionByScore(const CICLevelRecord& record) const
{
    const bool browser6 = m_settings.IsBrowser6OrLater();
    const int score = record.Score(browser6);
    for (int i = 0; i < Count(); ++i)
        if (m_records[i]->Score(browser6) >= score)
            return i;
    return kNoPosition;
}

CICLevelRecord* CICLevelCollection::RecordAt(int sliderIndex)
{
    return AtPosition(ToPosition(sliderIndex));
}

const CICLevelRecord* CICLevelCollection::RecordAt(int sliderIndex) const
{
    return AtPosition(ToPosition(sliderIndex));
}

int CICLevelCollection::SliderCount() const
{
    return ::SliderCount(Numbering());
}

int CICLevelCollection::OriginalPosition() const
{
    for (int i = 0; i < Count(); ++i)
        if (m_records[i]->IsOriginal())
            return i;
    return kNoPosition;
}

CICLevelRecord* CICLevelCollection::OriginalRecord()
{
    return AtPosition(OriginalPosition());
}

int CICLevelCollection::ToPosition(int sliderIndex) const
{
    return ::ToPosition(Numbering(), sliderIndex);
}

int CICLevelCollection::ToSliderIndex(int position) const
{
    return ::ToSliderIndex(Numbering(), position);
}

bool CICLevelCollection::IsModified() const
{
    if (m_bDirty)
        return true;
    for (const auto& record : m_records)
        if (record->IsModified())
            return true;
    return false;
}

int CICLevelCollection::CurrentPosition() const
{
    return LimitCurrentLevel(ReadSetting(setting::CurrentLevel), CountSubkeys(UserLevelsKey()));
}

int CICLevelCollection::CurrentSliderIndex() const
{
    const int current = CurrentPosition();
    if (!m_bShowOriginal)
        return ToSliderIndex(current);
    return ReadSetting(setting::Disabled) ? OriginalPosition() : current;
}

CICLevelRecord* CICLevelCollection::CurrentRecord()
{
    const int index = CurrentSliderIndex();
    if (index >= 0 && index < SliderCount())
        return RecordAt(index);
    // Still nullptr when the collection has no level at all, so callers must check.
    return RecordAt(0);
}

bool CICLevelCollection::ApplyLevel(int sliderIndex)
{
    const int position = ToPosition(sliderIndex);
    const CICLevelRecord* record = AtPosition(position);
    if (!record)
        return false;
    record->Apply(m_settings);
    // Stores the position, which keeps its meaning when the original level is later shown or
    // hidden; a slider index would not.
    WriteSetting(setting::CurrentLevel, static_cast<DWORD>(position));
    return true;
}

int CICLevelCollection::ApplyOriginal()
{
    const int position = OriginalPosition();
    if (position == kNoPosition)
        return -1;
    m_records[position]->Apply(m_settings);
    return position;
}

CICLevelRecord* CICLevelCollection::NewLevelFrom(int sliderIndex)
{
    const int position = ToPosition(sliderIndex);
    auto level = std::make_unique<CICLevelRecord>();
    if (const CICLevelRecord* source = AtPosition(position)) {
        *level = *source;
        level->SetOriginal(false);
        level->SetName(FillPlaceholders(level_text::kBasedOnFormat, {source->Name()}));
    } else {
        level->CaptureCurrent(m_settings, false);
    }
    CICLevelRecord* added = level.get();
    InsertAtPosition(m_records, std::move(level), position);
    m_bDirty = true;
    return added;
}

bool CICLevelCollection::DeleteLevel(int sliderIndex)
{
    const int position = ToPosition(sliderIndex);
    if (!AtPosition(position))
        return false;
    // Destroys the record, so pointers to it become invalid; the registry keeps the level until
    // SaveAll.
    m_records.erase(m_records.begin() + position);
    m_bDirty = true;
    return true;
}

void CICLevelCollection::MoveLevel(int from, int to)
{
    const int fromPosition = ToPosition(from);
    const int toPosition = ToPosition(to);
    if (!AtPosition(fromPosition))
        return;
    // The record itself moves, so pointers to it stay valid. The emptied slot is erased before the
    // insertion, so toPosition counts in the shortened list: moving A from 0 to 2 in A B C D gives
    // B C A D.
    std::unique_ptr<CICLevelRecord> moved = std::move(m_records[fromPosition]);
    m_records.erase(m_records.begin() + fromPosition);
    InsertAtPosition(m_records, std::move(moved), toPosition);
    m_bDirty = true;
}

void CICLevelCollection::AssignContentsFrom(const CICLevelCollection& other)
{
    if (&other == this || other.Count() != Count())
        return;
    for (int i = 0; i < Count(); ++i)
        *m_records[i] = *other.m_records[i];
    m_bDirty = true;
}

int CICLevelCollection::SliderIndexOf(const CICLevelRecord* record) const
{
    for (int i = 0; i < SliderCount(); ++i)
        if (RecordAt(i) == record)
            return i;
    return -1;
}

// Replaces every record, so pointers into the old list become invalid, unlike with
// AssignContentsFrom. m_bDirty is left to the caller.
void CICLevelCollection::CopyFrom(const CICLevelCollection& other)
{
    if (&other == this)
        return;
    m_records.clear();
    for (const auto& record : other.m_records)
        m_records.push_back(std::make_unique<CICLevelRecord>(*record));
}
