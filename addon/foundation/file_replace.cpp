#include "foundation/file_replace.h"

bool MoveFileReplacing(const std::string& from, const std::string& to, DWORD flags)
{
    static const auto moveFileEx = reinterpret_cast<MoveFileExFunction>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "MoveFileExA"));
    return MoveFileReplacingWith(moveFileEx, from, to, flags);
}

bool MoveFileReplacingWith(MoveFileExFunction moveFileEx, const std::string& from, const std::string& to,
                           DWORD flags)
{
    if (moveFileEx) {
        if (moveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | flags))
            return true;
        if (::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
            return false;
    }
    // A missing source must not cost the old file. A reader that comes between the two
    // steps finds no file; the callers hold the file's named mutex while they write, and
    // readers take it too.
    if (::GetFileAttributesA(from.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    ::DeleteFileA(to.c_str());
    return ::MoveFileA(from.c_str(), to.c_str()) != FALSE;
}
