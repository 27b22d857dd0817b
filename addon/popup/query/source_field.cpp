#include "popup/query/source_field.h"

#include "foundation/address_forms.h"
#include "foundation/sp_dialog_base.h"
#include "foundation/url_crack.h"
#include "resources/resource.h"

#include <vector>

std::optional<std::string> ServerFormOf(const std::string& text)
{
    UrlParts parts;
    if (!CrackUrlParts(text, false, parts) || parts.host.empty())
        return std::nullopt;
    return parts.host;
}

std::optional<std::string> DomainFormOf(const std::string& text)
{
    UrlParts parts;
    // Text that does not parse as an address is tried as it stands, so a bare domain pattern can
    // still qualify.
    if (!CrackUrlParts(text, false, parts))
        return DomainPattern(text);
    if (parts.host.empty())
        return std::nullopt;
    return DomainPattern(parts.host);
}

std::string StartingValueOf(const std::string& address)
{
    return NormalizeUrl(address, false);
}

std::optional<std::string> ListTargetOf(const std::string& address, bool wholeAddressWhenNoHost)
{
    UrlParts parts;
    if (!CrackUrlParts(address, false, parts))
        return std::nullopt;
    // An address can parse and still have no host; the caller decides whether it may then be
    // listed whole.
    if (parts.host.empty())
        return wholeAddressWhenNoHost && !address.empty() ? std::optional<std::string>(address) : std::nullopt;
    // The domain pattern wins over the host, so the proposed entry is the broader one where there
    // is a choice.
    if (auto domain = DomainPattern(parts.host))
        return domain;
    return parts.host;
}

namespace {

std::string FieldText(HWND pane, int id)
{
    const HWND field = ::GetDlgItem(pane, id);
    std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(field)) + 1);
    const int length = ::GetWindowTextA(field, buffer.data(), static_cast<int>(buffer.size()));
    // The length actually copied decides, so an empty field or a failed read gives an empty
    // string.
    return std::string(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

} // namespace

void CSourceField::Init(HWND pane, const std::string& address)
{
    // An address that cannot be normalised is shown, and restored, as it came.
    m_strStartingValue = StartingValueOf(address);
    if (m_strStartingValue.empty())
        m_strStartingValue = address;
    SetText(pane, m_strStartingValue);
}

bool CSourceField::OnCommand(HWND pane, WORD id, WORD code)
{
    switch (id) {
    case IDC_SOURCE:
        // Other notifications of the edit field are claimed as well but need no work.
        if (code == EN_CHANGE)
            UpdateButtons(pane);
        return true;
    case IDC_MAKE_SERVER:
        if (const auto server = ServerFormOf(Text(pane)))
            SetText(pane, *server);
        return true;
    case IDC_MAKE_DOMAIN:
        if (const auto domain = DomainFormOf(Text(pane)))
            SetText(pane, *domain);
        return true;
    case IDC_RESTORE:
        SetText(pane, m_strStartingValue);
        return true;
    default:
        return false;
    }
}

std::string CSourceField::Text(HWND pane) const
{
    return TrimBlanks(FieldText(pane, IDC_SOURCE));
}

void CSourceField::SetText(HWND pane, const std::string& text)
{
    ::SetDlgItemTextA(pane, IDC_SOURCE, text.c_str());
    UpdateButtons(pane);
}

void CSourceField::UpdateButtons(HWND pane) const
{
    // Restore compares the untrimmed text, so even an added trailing blank enables it, while the
    // two form buttons judge the trimmed text that a click would convert.
    const std::string text = FieldText(pane, IDC_SOURCE);
    ::EnableWindow(::GetDlgItem(pane, IDC_RESTORE), text != m_strStartingValue);
    const std::string trimmed = TrimBlanks(text);
    ::EnableWindow(::GetDlgItem(pane, IDC_MAKE_SERVER), ServerFormOf(trimmed).has_value());
    ::EnableWindow(::GetDlgItem(pane, IDC_MAKE_DOMAIN), DomainFormOf(trimmed).has_value());
}
