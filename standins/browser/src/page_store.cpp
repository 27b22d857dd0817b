/*
 * Looks up pages and style sheet imports in one shared scenario, held by pointer and not copied,
 * so it must outlive the lookups and the page pointers handed out.
 */
#include "page_store.h"

namespace browser {

namespace {
const Scenario* g_scenario = nullptr;
}

void CPageStore::Set(const Scenario* scenario) noexcept { g_scenario = scenario; }

const PageDef* CPageStore::Find(const std::string& url)
{
    if (!g_scenario || url.empty())
        return nullptr;
    auto it = g_scenario->pages.find(url);
    if (it != g_scenario->pages.end())
        return &it->second;
    // The exact address wins; otherwise "/a/" is retried as "/a", and "/a" as "/a/".
    const std::string other = url.back() == '/' ? url.substr(0, url.size() - 1) : url + "/";
    it = g_scenario->pages.find(other);
    return it == g_scenario->pages.end() ? nullptr : &it->second;
}

std::vector<std::string> CPageStore::StyleSheetImports(const std::string& url)
{
    if (!g_scenario)
        return {};
    const auto it = g_scenario->styleSheets.find(url);
    return it == g_scenario->styleSheets.end() ? std::vector<std::string>() : it->second;
}

} // namespace browser
