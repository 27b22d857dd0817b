#include "dialogs/resource_module.h"

#include "dialogs/dialog_template.h"
#include "dialogs/locale_text_rules.h"
#include "foundation/windows_platform.h"

#include <vector>

namespace {

constexpr int kFirstStringBuffer = 257;
constexpr int kStringBufferStep = 256;

} // namespace

std::string ToDialogCodePage(const std::u16string& text)
{
    if (text.empty())
        return std::string();
    const UINT codePage = IsWindows95Family() ? CP_ACP : CP_THREAD_ACP;
    const DWORD flags = WC_COMPOSITECHECK | WC_DEFAULTCHAR | WC_SEPCHARS;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int needed = ::WideCharToMultiByte(codePage, flags, wide, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(needed), '\0');
    const int written = ::WideCharToMultiByte(codePage, flags, wide, length, narrow.data(), needed, nullptr, nullptr);
    narrow.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return narrow;
}

CResourceModule::CResourceModule(const char* name) : m_module(::LoadLibraryA(name)) {}

std::string CResourceModule::String(UINT id) const
{
    if (!m_module)
        return std::string();
    // A string that fills the buffer may have been cut: try again with more room.
    for (int size = kFirstStringBuffer;; size += kStringBufferStep) {
        std::vector<char> buffer(static_cast<size_t>(size), '\0');
        const int length = ::LoadStringA(m_module.get(), id, buffer.data(), size);
        if (length <= 0)
            return std::string();
        if (size - length >= 2)
            return std::string(buffer.data(), static_cast<size_t>(length));
    }
}

CResourceModule::Bytes CResourceModule::Resource(const char* name, const char* type) const
{
    if (!m_module)
        return Bytes{};
    HRSRC found = ::FindResourceA(m_module.get(), name, type);
    HGLOBAL loaded = found ? ::LoadResource(m_module.get(), found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return Bytes{};
    return Bytes{data, ::SizeofResource(m_module.get(), found)};
}

std::string CResourceModule::DialogTitle(UINT dialogId) const
{
    const Bytes bytes = Resource(MAKEINTRESOURCEA(dialogId), MAKEINTRESOURCEA(5));
    return ToDialogCodePage(DialogTemplateTitle(bytes.data, bytes.size));
}

std::string CResourceModule::DialogControlText(UINT dialogId, WORD controlId) const
{
    const Bytes bytes = Resource(MAKEINTRESOURCEA(dialogId), MAKEINTRESOURCEA(5));
    return ToDialogCodePage(DialogTemplateControlText(bytes.data, bytes.size, controlId));
}

std::string CResourceModule::HtmlTitle(const char* resourceName) const
{
    const Bytes bytes = Resource(resourceName, MAKEINTRESOURCEA(23));
    if (!bytes.data)
        return std::string();
    return HtmlResourceTitle(std::string_view(static_cast<const char*>(bytes.data), bytes.size));
}
