#include "viewer_record.h"

#include "winlib/handles.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace viewer_recorder {

namespace {

// What a viewer would show first: the file's first line, at most this many bytes of it.
constexpr std::size_t kFirstLineBytes = 400;

std::string FirstLineOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "(cannot be read)";
    std::string line;
    std::getline(file, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.substr(0, kFirstLineBytes);
}

} // namespace

bool SetRecordFile(const std::string& path)
{
    winlib::RegKey key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    if (path.empty())
        return ::RegDeleteValueA(key.get(), kRecordFileValue) == ERROR_SUCCESS;
    return ::RegSetValueExA(key.get(), kRecordFileValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                            static_cast<DWORD>(path.size() + 1)) == ERROR_SUCCESS;
}

std::string RecordFile(const std::string& recorderFolder)
{
    char path[MAX_PATH] = {};
    DWORD size = sizeof(path) - 1;
    if (::RegGetValueA(HKEY_CURRENT_USER, kKey, kRecordFileValue, RRF_RT_REG_SZ, nullptr, path, &size) ==
            ERROR_SUCCESS &&
        path[0])
        return path;
    return recorderFolder + "viewer_record.txt";
}

std::string RecordLine(const std::vector<std::string>& arguments, const std::string& commandLine)
{
    if (arguments.size() != 1)
        return "view with " + std::to_string(arguments.size()) + " arguments: " + commandLine;
    return "view " + arguments[0] + ": " + FirstLineOf(arguments[0]);
}

void AppendRecord(const std::string& recordFile, const std::string& line)
{
    // Viewers of one command start one after the other, but another run may be writing:
    // every line goes to the end of the file in one write.
    const winlib::FileHandle file(::CreateFileA(recordFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::vector<std::string> ReadRecords(const std::string& recordFile)
{
    std::ifstream file(recordFile, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace viewer_recorder
