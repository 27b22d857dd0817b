// The three sections of a site list and which popup category uses which.
#pragma once

#include "foundation/plain_types.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

enum class ListSection {
    Popup,     // "{Other}": sites whose popups are allowed or blocked
    Publisher, // "{ActiveX}": software publishers of the download guard
    Cookie,    // "{CookieDelete}": sites whose cookies survive the cleanup
};
inline constexpr size_t kListSectionCount = 3;

using ListSections = std::array<std::vector<std::string>, kListSectionCount>;

inline std::vector<std::string>& SectionOf(ListSections& sections, ListSection section)
{
    return sections[static_cast<size_t>(section)];
}
inline const std::vector<std::string>& SectionOf(const ListSections& sections, ListSection section)
{
    return sections[static_cast<size_t>(section)];
}

// Whether an address that cannot be taken apart is still matched for the category:
// publishers and cookie sites are often plain names rather than addresses.
bool UncrackableAddressesMatch(DWORD category) noexcept;

// The section a request of this category is matched against; none for the categories
// that never match (Unknown, Control Key, Interaction, 6, Nested, codes beyond 11).
std::optional<ListSection> MatchSectionFor(DWORD category) noexcept;
// The section an entry of this category is added to or removed from; only Exit and
// Automatic popups, software downloads and cookie exceptions have one.
std::optional<ListSection> AddSectionFor(DWORD category) noexcept;
// The category under which the lines of a section are loaded from a file.
DWORD LoadCategoryOf(ListSection section) noexcept;
