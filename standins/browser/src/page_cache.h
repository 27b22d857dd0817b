// The browser's cache, as the browser fills it while it loads a page: the page a scenario
// describes, the script files and style sheets it refers to and the sheets those import,
// each filed under its full address with a short text naming that address. A script or
// LINK element with cached=no is left out, as a file that could not be fetched.
#pragma once

#include "scenario.h"

#include <string>

namespace browser {

void CommitPageToCache(const std::string& url, const PageDef& page, int window);

} // namespace browser
