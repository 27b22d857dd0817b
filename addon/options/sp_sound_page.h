// The Sounds page (dialog 107): the sound played when a popup is blocked and the one when a
// popup is allowed, each chosen through the open-file dialog and tried on the page.
#pragma once

#include "options/sp_prop_page.h"

#include <string>

class CSPSoundPage : public winlib::MessageMapped<CSPSoundPage, CSPPropPage> {
public:
    explicit CSPSoundPage(CPropSheetSite& sheet);

    static const winlib::MessageTable<CSPSoundPage>& MessageMap();

    bool OnApply() override;

private:
    // One sound's row of controls.
    struct Row {
        int edit, browse, play, clear;
    };

    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void UpdateButtons(const Row& row);
    void Play(const Row& row);
    void Browse(const Row& row);

    static const Row kRows[2];
    bool m_bLocked = false; // Restrictions forbid changing the sounds
};

// Plays the file asynchronously, cutting off a sound still playing; false when it cannot
// be played. (Also the open-file dialog's "Play the sound".)
bool PlaySoundFile(const std::string& path);
