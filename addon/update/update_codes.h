// The outcomes of a settings update; each one but success selects its message text, the
// string 15000 + code.
#pragma once

namespace update_code {

inline constexpr int kOk = 0;
inline constexpr int kGeneralFailure = 1;
inline constexpr int kCannotOpen = 2;
inline constexpr int kNoRoot = 3;
inline constexpr int kNoSettingsElement = 4;
inline constexpr int kBadVersion = 5;
inline constexpr int kUnknownType = 6;
inline constexpr int kDataMissing = 8;
inline constexpr int kRegistryFailed = 9;
inline constexpr int kBadDword = 10;
inline constexpr int kTimedOut = 11;
inline constexpr int kForeignKey = 12;
inline constexpr int kInvalidUpgrade = 13;
inline constexpr int kBadOfferInterval = 15;
inline constexpr int kCannotRunUpgrade = 16;
inline constexpr int kInvalidValue = 17;

// The string table id of a code's message.
constexpr unsigned MessageId(int code) { return 15000u + static_cast<unsigned>(code); }

} // namespace update_code
