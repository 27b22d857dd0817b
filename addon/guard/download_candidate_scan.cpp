/*
 * Walks the elements of one page and records those whose software is not running, so that the
 * guard can name a page and a download address. OBJECT elements are recorded during the walk,
 * while EMBED elements are only held back. They are recorded afterwards if the walk added no
 * OBJECT.
 */
#include "guard/download_candidate_scan.h"

#include "levels/element_walk.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"

namespace {

// A control or plug-in that runs answers for the object interface of an embedded object.
bool IsRunning(IDispatch* element)
{
    return winlib::QueryAs<IOleObject>(element, IID_IOleObject) != nullptr;
}

// A getter that fails yields an empty string, so an unreadable property looks the same as one not
// set.
std::string Read(HRESULT (STDMETHODCALLTYPE IHTMLObjectElement::*get)(BSTR*), IHTMLObjectElement* element)
{
    winlib::Bstr value;
    return SUCCEEDED((element->*get)(value.put())) ? value.ToString() : std::string();
}

} // namespace

size_t AddDownloadCandidates(IHTMLDocument2* document, const std::string& page, std::vector<DownloadCandidate>& list)
{
    // The list may already hold records of other pages, so only its growth counts: from 3 records
    // to 5, the result is 2 and the held embeds are dropped.
    const size_t before = list.size();
    std::vector<winlib::ComPtr<IHTMLEmbedElement>> embeds;
    ForEachElement(document, [&](IDispatch* element) {
        // A running OBJECT adds no record, so it does not keep an idle EMBED on the same page from
        // being recorded.
        if (IsRunning(element))
            return;
        if (const auto object = winlib::QueryAs<IHTMLObjectElement>(element, IID_IHTMLObjectElement)) {
            DownloadCandidate candidate;
            candidate.classId = Read(&IHTMLObjectElement::get_classid, object.get());
            candidate.download = Read(&IHTMLObjectElement::get_codeBase, object.get());
            if (candidate.download.empty())
                candidate.download = Read(&IHTMLObjectElement::get_code, object.get());
            candidate.page = page;
            list.push_back(std::move(candidate));
        } else if (auto embed = winlib::QueryAs<IHTMLEmbedElement>(element, IID_IHTMLEmbedElement)) {
            embeds.push_back(std::move(embed));
        }
    });
    if (list.size() != before)
        return list.size() - before;
    for (const auto& embed : embeds) {
        winlib::Bstr pluginsPage;
        DownloadCandidate candidate;
        if (SUCCEEDED(embed->get_pluginspage(pluginsPage.put())))
            candidate.download = pluginsPage.ToString();
        candidate.page = page;
        list.push_back(std::move(candidate));
    }
    return list.size() - before;
}
