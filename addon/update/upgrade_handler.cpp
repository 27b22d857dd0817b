#include "update/upgrade_handler.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/sp_mutex.h"
#include "foundation/utilities.h"
#include "resources/resource.h"
#include "update/settings_update.h"
#include "update/update_codes.h"
#include "update/upgrade_program.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace {

CSPMutex& UpgradeMutex()
{
    static CSPMutex mutex(names::kUpgradeMutex);
    return mutex;
}

// The pending program, cleared for every other process.
std::string TakePending(bool mandatory)
{
    const CSPMutexLock held(UpgradeMutex());
    std::string program = ReadSetting(setting::UpgradeProgram);
    if (!program.empty()) {
        WriteSetting(setting::UpgradeProgram, "");
        if (mandatory)
            WriteSetting(setting::UpgradeRequired, false);
    }
    return program;
}

void PutBack(const std::string& program, bool mandatory)
{
    const CSPMutexLock held(UpgradeMutex());
    if (mandatory)
        WriteSetting(setting::UpgradeRequired, true);
    WriteSetting(setting::UpgradeProgram, program);
}

DWORD Now() { return static_cast<DWORD>(std::time(nullptr)); }

std::uint64_t OfferIntervalSeconds() { return std::uint64_t{ReadSetting(setting::UpgradeQueryFrequency)} * 60; }

// An optional upgrade offered once is never offered again; one offered every N minutes
// only when N minutes have passed since the last offer.
bool OfferIsDue()
{
    const DWORD last = ReadSetting(setting::LastUpgradeQuery);
    const std::uint64_t interval = OfferIntervalSeconds();
    return last == 0 || (interval != 0 && Now() > last + interval);
}

int ShowUpgradeBox(UINT textId, UINT buttons)
{
    const std::string text = LoadResourceString(textId);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    return ::MessageBoxA(::GetForegroundWindow(), text.c_str(), caption.c_str(),
                         buttons | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

bool UserAcceptsOffer()
{
    WriteSetting(setting::LastUpgradeQuery, Now());
    const bool accepted =
        ShowUpgradeBox(OfferIntervalSeconds() != 0 ? IDS_UPGRADE_OFFER_AGAIN : IDS_UPGRADE_OFFER_ONCE, MB_OKCANCEL) ==
        IDOK;
    // The box may have stood for long: the next offer counts from its answer.
    WriteSetting(setting::LastUpgradeQuery, Now());
    return accepted;
}

} // namespace

int UpgradeState()
{
    if (ReadSetting(setting::UpgradeProgram).empty())
        return upgrade_state::kNone;
    if (ReadSetting(setting::UpgradeRequired))
        return upgrade_state::kMandatory;
    return ReadSetting(setting::UpgradeQueryFrequency) == 0 ? upgrade_state::kOfferedOnce
                                                             : upgrade_state::kOfferedEvery;
}

int HandleUpgrade(const CMakerSignatureCheck& check)
{
    const int state = UpgradeState();
    if (state == upgrade_state::kNone)
        return update_code::kOk;
    const bool mandatory = state == upgrade_state::kMandatory;
    const std::string path = TakePending(mandatory);
    if (path.empty())
        return update_code::kOk;
    if (!mandatory && !OfferIsDue()) {
        PutBack(path, mandatory);
        return update_code::kOk;
    }
    // Checked again here, on the copy that is run: the file beside the settings file may
    // have changed since the settings file announced it.
    CUpgradeProgram program;
    int code = program.Take(path, check);
    if (code == update_code::kInvalidUpgrade) {
        ReportUpdateCode(code, ::GetForegroundWindow());
        return code;
    }
    if (code == update_code::kOk) {
        if (mandatory)
            ShowUpgradeBox(IDS_UPGRADE_REQUIRED, MB_OK);
        else if (!UserAcceptsOffer()) {
            PutBack(path, mandatory);
            return update_code::kOk;
        }
        code = program.Run();
    }
    if (code != update_code::kOk)
        PutBack(path, mandatory);
    return code;
}
