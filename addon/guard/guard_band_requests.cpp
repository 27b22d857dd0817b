/*
 * Carries the guard's questions to the band window as sent messages and gives the band side the
 * way to read them. A request with data is a local of the asking function, and SendMessage returns
 * only after the band has dealt with it, so the answer can be read on the next line.
 */
#include "guard/guard_band_requests.h"

#include "foundation/messages.h"
#include "foundation/open_request.h"

namespace {

// The help page's address, as its own type: a request for it must not be mistaken for any
// other string this process has out.
struct HelpPageAddress {
    std::string text;
};

} // namespace

bool GuardMayAct(HWND band)
{
    return ::SendMessageA(band, NotifyMsg(), 0, kNotifyGuardMayAct) != 0;
}

std::vector<DownloadCandidate> AskDownloadCandidates(HWND band)
{
    COpenRequest<DownloadCandidates> request;
    ::SendMessageA(band, NotifyMsg(), request.Parameter(), kNotifyDownloadCandidates);
    // The records are a member of the request, so without the move they would be copied before the
    // request ends.
    return std::move(request.Get().records);
}

ChosenDownload ChooseDownload(const std::vector<DownloadCandidate>& candidates)
{
    ChosenDownload chosen;
    if (candidates.empty())
        return chosen;
    // With an empty address in the first record and "x.cab" in the second, the second wins; if all
    // are empty the first stays, for its page.
    const DownloadCandidate* pick = &candidates.front();
    for (const DownloadCandidate& candidate : candidates) {
        if (!candidate.download.empty()) {
            pick = &candidate;
            break;
        }
    }
    chosen.page = pick->page;
    chosen.download = pick->download;
    return chosen;
}

bool OpenHelpPage(HWND band, const std::string& address)
{
    COpenRequest<HelpPageAddress> request;
    request.Get().text = address;
    return ::SendMessageA(band, NotifyMsg(), request.Parameter(), kNotifyOpenHelpPage) != 0;
}

DownloadCandidates* DownloadCandidatesOf(WPARAM parameter) noexcept
{
    return COpenRequest<DownloadCandidates>::Find(parameter);
}

const std::string* HelpPageAddressOf(WPARAM parameter) noexcept
{
    const HelpPageAddress* address = COpenRequest<HelpPageAddress>::Find(parameter);
    return address ? &address->text : nullptr;
}
