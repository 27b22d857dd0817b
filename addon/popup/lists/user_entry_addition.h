// What happens when the user puts an entry on the allow or the block list from a dialog:
// an entry already on that list is refused, one on the other list may be moved.
#pragma once

#include "popup/lists/site_list.h"

#include <windows.h>

#include <string>

enum class EntryCheck {
    Refused,             // already on the target list, or the user cancelled: the dialog stays open
    Accepted,            // may be added to the target list
    AcceptedAndRemoved,  // may be added; the user had it removed from the other list
};

// True when the administrator forbids changing the site lists (Restrictions bit 0x4);
// the user is then told so, in a box owned by owner, before anything changes.
bool RefuseSiteListChange(HWND owner);

// True when the list file cannot hold the entry: longer than kMaxListEntryLength, or
// written as one of the file's section headers (it would read back as a header and carry
// the entries after it into another section). The user is then told why, in a box owned by
// owner, and nothing changes.
bool RefuseUnstorableEntry(HWND owner, const std::string& entry);

// The duplicate checks, with their messages owned by owner: already on the target list
// (exactly) gives string 32775; on the other list (exactly) asks 32773 or 32772 whether
// to remove it from there (Yes removes it and saves the other list; Cancel refuses).
EntryCheck CheckUserEntry(HWND owner, CSiteList& target, CSiteList& other, const std::string& entry,
                          DWORD category);

// RefuseSiteListChange, RefuseUnstorableEntry, CheckUserEntry, then AddAndSave to the target list and the
// broadcast of its code (of both codes when the entry left the other list). False when
// the entry was refused.
bool AddUserEntry(HWND owner, CSiteList& target, CSiteList& other, const std::string& entry, DWORD category);

// "%s already in this list. It will not be added a second time" (string 32986), used by
// the publisher and cookie-exception dialogs.
void ShowAlreadyInList(HWND owner, const std::string& entry);
