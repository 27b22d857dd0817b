// The elements of a page that want software installed: an OBJECT element whose control is
// not running (the browser would have to fetch it from its code base), and, on a page
// without such an OBJECT, an EMBED element whose plug-in is not running.
#pragma once

#include "guard/guard_band_requests.h"

#include <windows.h>
#include <mshtml.h>

#include <string>
#include <vector>

// Adds the document's candidates to the list, each with page as its page address; the
// number added.
size_t AddDownloadCandidates(IHTMLDocument2* document, const std::string& page, std::vector<DownloadCandidate>& list);
