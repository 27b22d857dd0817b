#include "guard/publisher_help_link.h"

#include "foundation/click_warning.h"
#include "foundation/settings.h"
#include "guard/guard_band_requests.h"
#include "levels/zone_policies.h"
#include "resources/resource.h"

namespace {

constexpr DWORD kActiveScripting = 0x1400; // URLACTION_SCRIPT_RUN

// The user agrees to send what the guard knows; a checked "Don't ask me again" stops
// the question from then on, whatever the answer.
bool MaySend(HWND owner)
{
    if (!ReadSetting(setting::AskXgXMit))
        return true;
    CClickWarning question(IDD_TRANSMIT_QUESTION);
    const INT_PTR answer = question.DoModal(owner);
    if (question.Result() == 1)
        WriteSetting(setting::AskXgXMit, false);
    return answer == IDYES;
}

} // namespace

void OpenPublisherHelp(HWND owner, HWND band, PublisherHelpFacts facts)
{
    if (!MaySend(owner))
        return;
    facts.scriptingOff = ReadInternetZonePolicy(kActiveScripting, 0) > 0;
    OpenHelpPage(band, PublisherHelpAddress(ReadWebSite(), facts));
}
