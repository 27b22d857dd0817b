// The value rules of the administrator's settings file, as plain functions of the texts it
// holds: they need no platform header, so the fuzz targets build them natively.
#pragma once

#include "foundation/plain_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The upgrade program beside the settings file is "AdWardenUpgrade.<version>.exe".
inline constexpr char kUpgradeNamePrefix[] = "AdWardenUpgrade.";
inline constexpr char kUpgradeNameExtension[] = ".exe";
// The maker whose authenticity code an upgrade program carries.
inline constexpr char kMakerName[] = "Adwarden Labs";

// The data of a DWORD record: leading white space skipped, then hexadecimal after "0x" or
// "0X" when at least one character follows the prefix, otherwise unsigned decimal. Every
// remaining character must be a digit of that base (white space may end the text), and the
// number must fit in 32 bits; anything else is nullopt. "0x" alone is thus read as decimal
// and fails.
std::optional<DWORD> ParseDwordData(std::string_view text);

// The minutes between two offers of an optional upgrade: a decimal number after leading
// white space, optionally signed with "+"; nullopt for anything else, a negative number or
// one beyond a signed 32-bit integer included.
std::optional<DWORD> ParseOfferMinutes(std::string_view text);

// A version as the add-on compares it: every character other than a digit or "." removed.
std::string PlainVersion(std::string_view fileVersion);

// A version announced by the file that may name the upgrade program: at least one
// character, digits and dots only. Anything else could take the program's name out of the
// settings file's folder.
bool IsPlainVersion(std::string_view announced);

// True when the file announces nothing for the add-on whose own file version is given:
// the announced text equals the plain form of that version, ignoring case.
bool IsOwnVersion(std::string_view ownFileVersion, std::string_view announced);

// A key the file may write: the add-on's own key "Software\AdWarden" or a key below it
// (ignoring case). A key that merely begins with the same letters ("Software\AdWardenX")
// belongs to someone else.
bool IsAddonKey(std::string_view keyPath);

// The upgrade program's file name for an announced version.
std::string UpgradeProgramName(std::string_view version);
// The version an upgrade program's path names ("...\AdWardenUpgrade.3.2.exe" gives "3.2");
// nullopt for any other name, or a version that is not digits and dots.
std::optional<std::string> UpgradeVersionOf(std::string_view path);

// Bytes written as pairs of hex digits, either case, blanks around them ignored; nullopt for
// an empty text, an odd count or any other character.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

// The authenticity code of an upgrade program's "CompanyName": the text after its first
// colon; nullopt when there is no colon.
std::optional<std::string_view> AuthenticityCode(std::string_view companyName);

// What the maker signs for a version, and an upgrade program's authenticity code is the
// signature of: the maker's name, a blank and the version.
std::string MakerStatement(std::string_view version);
