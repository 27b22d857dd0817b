#include "shell_open.h"

#include <shellapi.h>

namespace hwguard {
namespace {

struct ShellErrorRow {
    INT_PTR result;
    const char* text;
};

constexpr ShellErrorRow kShellErrors[] = {
    {0, "The operating system is out of memory or resources."},
    {ERROR_FILE_NOT_FOUND, "The specified file was not found."},
    {ERROR_PATH_NOT_FOUND, "The specified path was not found."},
    {SE_ERR_ACCESSDENIED, "The operating system denied access to the specified file."},
    {SE_ERR_OOM, "There was not enough memory to complete the operation."},
    {ERROR_BAD_FORMAT, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
    {SE_ERR_SHARE, "A sharing violation occurred."},
    {SE_ERR_ASSOCINCOMPLETE, "The filename association is incomplete or invalid."},
    {SE_ERR_DDETIMEOUT, "The DDE transaction could not be completed because the request timed out."},
    {SE_ERR_DDEFAIL, "The DDE transaction failed."},
    {SE_ERR_DDEBUSY, "The DDE transaction could not be completed because other DDE transactions "
                     "were being processed."},
    {SE_ERR_NOASSOC, "There is no application associated with the given filename extension."},
    {SE_ERR_DLLNOTFOUND, "The specified dynamic-link library was not found."},
};

} // namespace

INT_PTR OpenWithShell(const std::string& file, const std::string& parameters,
                      const std::string& folder, int show)
{
    if (file.size() > kMaxShellPath) {
        ::MessageBoxA(nullptr,
                      "The path to the file is too long, please ensure the path is less than 255 "
                      "characters.",
                      "Error", MB_OK | MB_ICONERROR);
        return ERROR_FILE_NOT_FOUND;
    }
    return reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(nullptr, "Open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                        folder.empty() ? nullptr : folder.c_str(), show));
}

const char* ShellErrorText(INT_PTR result)
{
    for (const ShellErrorRow& row : kShellErrors)
        if (row.result == result)
            return row.text;
    return "An unknown error occurred when trying to load file in associated application.";
}

void ReportShellError(HWND owner, INT_PTR result)
{
    if (result > 32)
        return;
    const std::string text = std::string("Unable to execute file:\n\n") + ShellErrorText(result);
    ::MessageBoxA(owner, text.c_str(), "Error", MB_OK | MB_ICONWARNING);
}

} // namespace hwguard
