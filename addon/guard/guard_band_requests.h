// What the publisher guard asks the band window of the warning's browser window: whether it
// may act now, the elements of its pages that want software installed, and to open the help
// page about a publisher in a new window. The lists and addresses travel by address, so the
// band side finds them only while the guard has them out (COpenRequest).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct DownloadCandidate {
    std::string classId;
    std::string download; // the address the software would come from; may be empty
    std::string page;     // the page that holds the element
};

struct DownloadCandidates {
    std::vector<DownloadCandidate> records;
};

// What the warning names as the requesting page and the download address.
struct ChosenDownload {
    std::string page = "Unknown";
    std::string download;
};

// False when the band says the guard must keep out: the add-on is off, an override key is
// held, or the user asked to see the last refused download again.
bool GuardMayAct(HWND band);
// The band's download candidates, in the order of its pages and their elements.
std::vector<DownloadCandidate> AskDownloadCandidates(HWND band);
// The first record with a download address, else the first record; "Unknown" as the page
// without any record.
ChosenDownload ChooseDownload(const std::vector<DownloadCandidate>& candidates);
// True when the band opened the address in a new window.
bool OpenHelpPage(HWND band, const std::string& address);

// The band side: the list or the address a request of this process has out now, null for
// a parameter that names none.
DownloadCandidates* DownloadCandidatesOf(WPARAM parameter) noexcept;
const std::string* HelpPageAddressOf(WPARAM parameter) noexcept;
