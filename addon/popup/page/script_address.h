// Addresses that run script or show source instead of loading a page: navigations to them
// neither reset the page nor count as page loads, and a link to one opens no window.
#pragma once

#include <functional>
#include <string>

// Empty; "javascript:", "vbscript:" or "view-source:" at the start (any letter case); or a
// character 1 followed, two characters later, by the browser's present address, which is
// read only in that case.
bool IsScriptAddress(const std::string& address, const std::function<std::string()>& presentAddress);
