#include "options/view_source/source_viewer.h"

#include "foundation/no_case.h"
#include "foundation/utilities.h"
#include "options/view_source/cached_source.h"
#include "options/view_source/source_addresses.h"
#include "options/view_source/viewer_process.h"

#include <optional>
#include <utility>

CSourceViewer::CSourceViewer(std::string program) : m_program(std::move(program)) {}

std::string CSourceViewer::Locate(const std::string& address, const std::string& base) const
{
    if (const std::optional<std::string> local = LocalFileOf(address))
        return FileExists(*local) ? *local : std::string();
    if (const std::optional<std::string> cached = CachedFileOf(address))
        return *cached;
    const std::string retry = RetryAddress(address, base);
    if (retry.empty())
        return std::string();
    return CachedFileOf(retry).value_or(std::string());
}

bool CSourceViewer::Open(const std::string& file)
{
    if (m_nStarted >= kMaxViewers || !StartViewer(m_program, file))
        return false;
    ++m_nStarted;
    return true;
}

bool CSourceViewer::View(const std::string& address, const std::string& base)
{
    const std::string file = Locate(address, base);
    return !file.empty() && Open(file);
}

bool CSourceViewer::ViewReference(const std::string& reference, const std::string& base)
{
    const std::string file = Locate(reference, base);
    if (file.empty() || !m_referencesOpened.insert(AsciiLower(file)).second)
        return false;
    return Open(file);
}
