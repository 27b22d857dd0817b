// An announced upgrade program, copied where only this user writes and held open while it
// is checked and started, so that what was checked is what runs: neither the file beside
// the settings file nor its folder can be swapped in between.
#pragma once

#include "update/maker_signature_check.h"
#include "update/settings_file_reader.h"
#include "winlib/handles.h"

#include <string>

class CUpgradeProgram {
public:
    CUpgradeProgram() = default;
    // A copy that was not started is removed.
    ~CUpgradeProgram();
    CUpgradeProgram(const CUpgradeProgram&) = delete;
    CUpgradeProgram& operator=(const CUpgradeProgram&) = delete;

    // Takes the program at path ("...\AdWardenUpgrade.<version>.exe") and checks it as the
    // maker's program of that version; the update's code: 0 when it passed, 13 when it is
    // missing, unreadable or not the maker's, 16 when no copy can be made.
    int Take(const std::string& path, const CMakerSignatureCheck& check);
    // Starts the program taken, shown normally; 0, or 16 when it cannot be started.
    int Run();

private:
    std::string m_copyPath;
    winlib::FileHandle m_copy; // open while checked and started; nobody may write or replace it
    bool m_bKeepCopy = false; // started, or another copy that runs
};

// Whether the program at path passes the maker check (a settings file's announcement).
bool IsGenuineUpgrade(const std::string& path, const CMakerSignatureCheck& check);
// The check a settings file's parser is given: an announced program must pass the maker
// check pinned by the machine when it is announced (the path names the version).
CSettingsFileReader::UpgradeCheck MakerUpgradeCheck();
