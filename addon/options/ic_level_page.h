// The Irritation levels page (dialog 231): the user edits the levels on a copy of the
// process's collection: their names and switches, new and deleted levels, their order, and
// which one is applied. Apply gives the copy back and carries the chosen level out.
#pragma once

#include "foundation/toolbar_images.h"
#include "levels/ic_level_collection.h"
#include "options/sp_prop_page.h"
#include "winlib/handles.h"

#include <array>
#include <string>

class CICLevelPage : public winlib::MessageMapped<CICLevelPage, CSPPropPage> {
public:
    // levels: the process's collection, which must outlive the page.
    CICLevelPage(CPropSheetSite& sheet, CICLevelCollection& levels);

    static const winlib::MessageTable<CICLevelPage>& MessageMap();

    bool OnKillActive() override;
    bool OnApply() override;

    // "ShowOriginalSettings" changed on another page: the slider is built anew.
    void ShowOriginalChanged();

    int Selected() const noexcept { return m_selected; }
    int Applied() const noexcept { return m_applied; }

private:
    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnHScroll(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void BuildSwitches();
    void AddSliderTip();
    // The name of the level under the mouse on the slider, "Unknown level" past the end.
    std::string HoveredLevelName() const;
    void InitSlider();
    void ShowRecord();
    void ShowSwitch(size_t k);
    void UpdateButtons();
    // Stores the name field in the record; false, after saying so, when it is empty.
    bool CommitName();
    void ClickSwitch(size_t k);
    void NewLevel();
    void DeleteLevel();
    void OrderLevels();
    void SetAll(SetAllTo choice);
    void RestoreFactory();
    CICLevelRecord* Record() { return m_copy.RecordAt(m_selected); }

    CICLevelCollection& m_levels;
    CICLevelCollection m_copy;
    int m_selected;
    int m_applied;
    bool m_bBrowser6;
    bool m_bMoving = false; // a slider move is being handled
    DWORD m_restrictions = 0;
    CToolbarImages m_images;
    std::array<HWND, kSwitchCount> m_buttons{};
    std::array<winlib::OwnedBitmap, kSwitchCount> m_pictures;
    std::string m_strTip; // the slider tip's text while it is shown
};

// Carries the chosen level out and tells every browser and toolbar (code 19, so that each
// process reads the edited levels again); a question is owned by the window.
void ApplyChosenLevel(CICLevelCollection& levels, int sliderIndex, HWND owner);
