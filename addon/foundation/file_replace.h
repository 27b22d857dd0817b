// Moving a freshly written file over the one it replaces.
#pragma once

#include <windows.h>

#include <string>

// The signature of kernel32's MoveFileExA.
using MoveFileExFunction = BOOL(WINAPI*)(LPCSTR from, LPCSTR to, DWORD flags);

// Moves `from` over `to`, replacing it; `flags` are added to MOVEFILE_REPLACE_EXISTING.
// The 95 family (Windows 98 and Me with it) has no replacing move, so MoveFileExA is looked
// up at run time; where it is missing or not implemented the old file is deleted first.
bool MoveFileReplacing(const std::string& from, const std::string& to, DWORD flags = 0);

// The same with the replacing move given (null: none), so both ways can be exercised.
bool MoveFileReplacingWith(MoveFileExFunction moveFileEx, const std::string& from, const std::string& to,
                           DWORD flags);
