/*
 * Reads, writes and deletes files directly through the Windows API, reporting trouble as gtest
 * failures where a test could not go on meaningfully.
 */
#include "support/data_files.h"

#include "foundation/data_folder.h"
#include "winlib/handles.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace test {

std::string DataFile(const char* name)
{
    return GetDataFolder() + name;
}

std::string ReadBytes(const std::string& path)
{
    // Sharing for writing lets the file be read while another handle still has it open to write.
    const winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    const winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // A failed assertion leaves only this function; the calling test runs on, though marked as
    // failed.
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    EXPECT_TRUE(::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::string& path)
{
    constexpr int kAttempts = 25;
    constexpr DWORD kRetryMs = 200;
    DWORD error = ERROR_SUCCESS;
    // 25 attempts with 200 ms after each give another process about 5 seconds to let go.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (::DeleteFileA(path.c_str()))
            return;
        // Saved before Exists runs, since its API call may replace the last error. A file that
        // turns out not to exist counts as removed.
        error = ::GetLastError();
        if (!Exists(path))
            return;
        ::Sleep(kRetryMs);
    }
    ADD_FAILURE() << path << " cannot be removed (error " << error << "): another process holds it open";
}

} // namespace test
