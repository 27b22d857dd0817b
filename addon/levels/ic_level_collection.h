// The ordered irritation levels, lowest first, as the user's level keys hold them. One
// collection lives in each browser process; dialogs edit copies and write them back.
#pragma once

#include "levels/ic_browser_settings.h"
#include "levels/ic_level_record.h"
#include "levels/level_numbering.h"

#include <memory>
#include <vector>

class CICLevelCollection {
public:
    // The settings its levels are captured from and carried out on.
    CICBrowserSettings& Settings() const { return m_settings; }
    // Shows the original level as "ShowOriginalSettings" says, then loads (LoadAll). The
    // settings must outlive the collection and its copies.
    explicit CICLevelCollection(CICBrowserSettings& settings);
    // A deep copy of other's levels, not dirty; whether the original level is shown is
    // read afresh from "ShowOriginalSettings".
    CICLevelCollection(const CICLevelCollection& other);
    CICLevelCollection& operator=(const CICLevelCollection&) = delete;
    virtual ~CICLevelCollection() = default;

    // Reads the user's levels, or on a user's first start the factory levels, and sets up
    // what the first start and the installer ask for.
    void LoadAll();
    // Replaces the user's level keys with this collection's levels.
    void SaveAll();
    // Stores one level under its position.
    void SaveOne(int sliderIndex);

    // nullptr when no level has that index.
    CICLevelRecord* RecordAt(int sliderIndex);
    const CICLevelRecord* RecordAt(int sliderIndex) const;
    int SliderCount() const;
    int Count() const { return static_cast<int>(m_records.size()); }
    int OriginalPosition() const;
    CICLevelRecord* OriginalRecord();
    int ToPosition(int sliderIndex) const;
    int ToSliderIndex(int position) const;
    // Levels added, removed or moved, or a level changed, since the last load or save.
    bool IsModified() const;
    void MarkDirty() { m_bDirty = true; }

    // The position of the stored "CurrentLevel", limited to the stored levels.
    int CurrentPosition() const;
    // The slider index of the stored "CurrentLevel" (limited to the stored levels); when
    // the original level is shown and the add-on is disabled, that level's.
    int CurrentSliderIndex() const;
    // The level at the stored "CurrentLevel" position, shown on the slider or not; nullptr
    // when there is none.
    CICLevelRecord* RecordAtCurrentPosition() const { return AtPosition(CurrentPosition()); }
    // The current level; the first when the current index names none.
    CICLevelRecord* CurrentRecord();

    // Carries the level out and makes it current; false when there is no such level.
    bool ApplyLevel(int sliderIndex);
    // Carries the original level out without making it current; its position, or -1.
    int ApplyOriginal();

    // A copy of the level at the index named "New level based on ...", or the present
    // settings when there is none, put in at that index.
    CICLevelRecord* NewLevelFrom(int sliderIndex);
    bool DeleteLevel(int sliderIndex);
    // Both indices are taken before anything moves; to -1 moves the level to the end.
    void MoveLevel(int from, int to);
    void CopyFrom(const CICLevelCollection& other);
    // Gives each level the contents of other's level at the same position, keeping this
    // collection's records (whoever holds one sees the new contents); marks it dirty.
    // Nothing happens when the two do not hold the same number of levels.
    void AssignContentsFrom(const CICLevelCollection& other);
    // The slider index of one of this collection's records; -1 for any other record and
    // for the original level while it is not shown.
    int SliderIndexOf(const CICLevelRecord* record) const;

    bool ShowOriginal() const { return m_bShowOriginal; }
    void SetShowOriginal(bool show) { m_bShowOriginal = show; }

private:
    LevelNumbering Numbering() const;
    CICLevelRecord* AtPosition(int position) const;
    int PositionOf(const CICLevelRecord* record) const;
    // The first position whose level scores at least as high; kNoPosition when none.
    int PositionByScore(const CICLevelRecord& record) const;
    void SetUpFirstStart(std::uint32_t installBits);
    void ChooseDefaultLevel(int originalPosition, std::uint32_t installBits);
    void CheckUpgradedCurrentLevel();
    void ApplyInstallSettingsToCurrent(std::uint32_t installBits);

    CICBrowserSettings& m_settings;
    std::vector<std::unique_ptr<CICLevelRecord>> m_records;
    bool m_bDirty = false;
    bool m_bShowOriginal = false;
};
