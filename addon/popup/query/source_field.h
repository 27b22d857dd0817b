// The address field of the dialogs that put a site on a list, with its three buttons:
// "Make server" turns the text into its host, "Make domain" into the domain form of the
// host, "Restore" puts back what the field started with.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The host of the text, cracked in browser mode; none when it cannot be cracked or the
// host is empty.
std::optional<std::string> ServerFormOf(const std::string& text);
// The domain form (DomainPattern) of that host, or of the raw text when it cannot be
// cracked; none when the cracked host is empty or has no domain form.
std::optional<std::string> DomainFormOf(const std::string& text);
// What a field showing the address starts with, for Restore: scheme prefix, host and
// path; "" when the address cannot be cracked.
std::string StartingValueOf(const std::string& address);

// The site that the one-click buttons put on a list: the domain form of the address's
// host, else the host; with wholeAddressWhenNoHost, the whole address for an empty host.
// None when the address cannot be cracked or nothing is left.
std::optional<std::string> ListTargetOf(const std::string& address, bool wholeAddressWhenNoHost);

// The Source field of the advanced panes (edit 252, buttons 259 Make server, 260 Make
// domain, 261 Restore).
class CSourceField {
public:
    // Shows the address in normalised form (the raw text when it cannot be normalised)
    // and remembers what it shows as the starting value for Restore.
    void Init(HWND pane, const std::string& address);
    // Handles the field's change notification and the three buttons; false for any other
    // command.
    bool OnCommand(HWND pane, WORD id, WORD code);
    // The field's text, blanks at either end removed.
    std::string Text(HWND pane) const;

private:
    void SetText(HWND pane, const std::string& text);
    void UpdateButtons(HWND pane) const;

    std::string m_strStartingValue;
};
