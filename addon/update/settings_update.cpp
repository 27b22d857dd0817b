/*
 * Decides whether the settings file is due, has the parser load and apply it, and shows the
 * message for a resulting code. UpdateNow compares the file's write time with the time noted at
 * the last update, and holds the mutex from that comparison until Apply has returned.
 */
#include "update/settings_update.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/sp_mutex.h"
#include "foundation/utilities.h"
#include "resources/resource.h"
#include "update/update_codes.h"

#include <ctime>

namespace {

// 100-nanosecond steps between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ull;

CSPMutex& MonitorMutex()
{
    static CSPMutex mutex(names::kMonitorMutex);
    return mutex;
}

} // namespace

std::uint32_t FileWriteSeconds(const std::string& path)
{
    WIN32_FIND_DATAA data{};
    const HANDLE find = ::FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    ::FindClose(find);
    SYSTEMTIME written{};
    if (!::FileTimeToSystemTime(&data.ftLastWriteTime, &written) || written.wYear < 1900)
        return 0;
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    // An earlier time would wrap to a huge number in the unsigned subtraction below.
    if (ticks < kUnixEpochInFileTime)
        return 0;
    // There are 10,000,000 steps in a second and fractions are dropped: 116444736010000000 gives
    // 1.
    return static_cast<std::uint32_t>((ticks - kUnixEpochInFileTime) / 10000000ull);
}

CSettingsUpdate::CSettingsUpdate(CICUpdateParser& parser) : m_parser(parser) {}

int CSettingsUpdate::UpdateNow(bool force, bool* updated)
{
    if (updated)
        *updated = false;
    const std::string file = ReadSetting(setting::SettingsFile);
    if (file.empty())
        return update_code::kOk;
    // Taken before the comparison, so that a process that had to wait sees the time noted by the
    // one before it and does not apply the same file again.
    const CSPMutexLock held(MonitorMutex());
    // An address has no write time: it is read only when forced.
    if (!force && FileWriteSeconds(file) <= ReadSetting(setting::LastSettingsUpdate))
        return update_code::kOk;
    // Noted before loading, so a file that fails is not read again on each call, but once it is
    // written anew or the update is forced.
    WriteSetting(setting::LastSettingsUpdate, static_cast<DWORD>(std::time(nullptr)));
    if (updated)
        *updated = true;
    int code = m_parser.Load(file);
    if (code == update_code::kOk)
        code = m_parser.Apply();
    return code;
}

void ReportUpdateCode(int code, HWND owner)
{
    if (code == update_code::kOk)
        return;
    if (code == update_code::kTimedOut && !(ReadRestrictionMask(setting::Restrictions) & kRestrictSettingsUpdate))
        return;
    const std::string text = LoadResourceString(update_code::MessageId(code));
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    // The box comes from the monitor's thread, which the user is not working in: without
    // being brought forward it would wait behind the browser, inactive.
    ::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}
