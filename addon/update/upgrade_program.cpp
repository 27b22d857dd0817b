#include "update/upgrade_program.h"

#include "foundation/data_folder.h"
#include "update/update_codes.h"
#include "update/update_values.h"

#include <vector>

namespace {

// More than any installer of ours; a bigger file is not read into memory.
constexpr DWORD kLargestProgram = 256u << 20;
constexpr char kCopyFolder[] = "Upgrade";

bool ReadWhole(HANDLE file, std::vector<BYTE>& bytes)
{
    // GetFileSize, not GetFileSizeEx, which the 95 family lacks; a file past 4 GB is too big.
    DWORD high = 0;
    const DWORD size = ::GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE || high != 0 || size == 0 || size > kLargestProgram)
        return false;
    bytes.resize(size);
    DWORD read = 0;
    return ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
}

} // namespace

CUpgradeProgram::~CUpgradeProgram()
{
    m_copy.reset();
    if (!m_copyPath.empty() && !m_bKeepCopy)
        ::DeleteFileA(m_copyPath.c_str());
}

int CUpgradeProgram::Take(const std::string& path, const CMakerSignatureCheck& check)
{
    const auto version = UpgradeVersionOf(path);
    if (!version)
        return update_code::kInvalidUpgrade;
    const std::string folder = GetDataFolder() + kCopyFolder;
    ::CreateDirectoryA(folder.c_str(), nullptr);
    m_copyPath = folder + "\\" + UpgradeProgramName(*version);
    if (!::CopyFileA(path.c_str(), m_copyPath.c_str(), FALSE)) {
        const DWORD error = ::GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        // A copy that is still running keeps its file: that is no copy of ours to remove.
        m_bKeepCopy = true;
        return missing ? update_code::kInvalidUpgrade : update_code::kCannotRunUpgrade;
    }
    // Read sharing only: the program can still be started, but not written, moved or deleted.
    m_copy.reset(::CreateFileA(m_copyPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    std::vector<BYTE> image;
    if (!m_copy || !ReadWhole(m_copy.get(), image) || !check.IsGenuine(m_copyPath, m_copy.get(), image, *version))
        return update_code::kInvalidUpgrade;
    return update_code::kOk;
}

int CUpgradeProgram::Run()
{
    if (!m_copy)
        return update_code::kCannotRunUpgrade;
    // The program's name alone would be split at a blank of the data folder's path, and a
    // program named by the first part would run: the name goes apart, and quoted.
    std::string commandLine = "\"" + m_copyPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(m_copyPath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return update_code::kCannotRunUpgrade;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    m_bKeepCopy = true;
    return update_code::kOk;
}

bool IsGenuineUpgrade(const std::string& path, const CMakerSignatureCheck& check)
{
    CUpgradeProgram program;
    return program.Take(path, check) == update_code::kOk;
}

CSettingsFileReader::UpgradeCheck MakerUpgradeCheck()
{
    return [](const std::string& path, const std::string&) {
        return IsGenuineUpgrade(path, CMakerSignatureCheck::FromMachineSetting());
    };
}
