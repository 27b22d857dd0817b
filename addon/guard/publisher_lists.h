// The guard's two lists of publishers, category 9 of the site lists: the don't-ask list
// (the allow list's) and the never-trust list (the block list's). A name comes from a
// certificate shown by another module: an empty one is on no list and is never added.
#pragma once

#include <windows.h>

#include <string>

bool IsNeverTrusted(const std::string& publisher);
bool IsDontAsk(const std::string& publisher);

// Put on the list as the user's own entries are (owner: the window the messages about a
// refused entry belong to), and every copy of the add-on told. A refused entry leaves the
// lists as they were.
void AddNeverTrusted(HWND owner, const std::string& publisher);
void AddDontAsk(HWND owner, const std::string& publisher);
