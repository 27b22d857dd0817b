// Level names the add-on gives by itself.
#pragma once

namespace level_text {
inline constexpr char kNewLevel[] = "Irritation Level";
inline constexpr char kUnnamed[] = "noName"; // a stored level without a name
inline constexpr char kOriginal[] = "Original and Disabled Settings";
inline constexpr char kBasedOnFormat[] = "New level based on %s";
} // namespace level_text
