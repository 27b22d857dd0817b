// What "View source for all frames" makes of a frame's address and of the files its page
// refers to: which addresses have a source to show, the base that references are read
// against, the second address a reference is looked up under, and the viewer's command line.
// Every address comes from a page and may be of any length and hold any bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Empty, or "javascript:", "vbscript:", "view-source:" at the start (any letter case):
// addresses with no source of their own, passed over without a word.
bool IsSpecialSourceAddress(std::string_view address) noexcept;

// http and https addresses, file addresses that do not name an existing folder, and
// addresses that cannot be taken apart (the cache may still know them).
bool IsViewableSourceAddress(const std::string& address);

// The file-system path of a file address; none for any other address, and for a path the
// viewer's command line could not carry.
std::optional<std::string> LocalFileOf(const std::string& address);

// The document's address rebuilt from scheme, server and path (no port) and cut after its
// last "/"; "" when it cannot be taken apart.
std::string SourceBase(const std::string& documentAddress);

// The second address of a reference the cache does not know as written: one beginning
// with "/" under the base's scheme and server, any other appended to the base and
// canonicalised. "" when there is no base, or no second address to try.
std::string RetryAddress(const std::string& reference, const std::string& base);

// The program and the file, each in double quotes, separated by a blank. None when either
// is empty or holds a double quote or a control character: such a text would end its
// quotes early and hand the viewer arguments of the page's choosing.
std::optional<std::string> ViewerCommandLine(const std::string& program, const std::string& file);
// The program alone in double quotes, on the same terms.
std::optional<std::string> QuotedProgram(const std::string& program);

// The address as a message shows it: a page can make its address a megabyte long, and a
// message box that size is no use to anyone.
std::string AddressForMessage(const std::string& address);
