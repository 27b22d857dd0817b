// Where a program file keeps its signature, and which of its bytes the signature's file
// digest covers. Plain functions of the file's bytes: they need no platform header, so the
// fuzz target builds them natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct PeSignatureLayout {
    std::size_t checksumOffset = 0;      // the optional header's CheckSum field (4 bytes)
    std::size_t securityEntryOffset = 0; // the certificate table's data directory entry (8 bytes)
    std::size_t tableOffset = 0;         // the certificate table itself
    std::size_t tableSize = 0;
};

// The layout of a signed program: nullopt for anything else, including a file whose
// certificate table does not end the file (bytes after it would be covered by nothing) or
// lies inside the headers.
std::optional<PeSignatureLayout> FindPeSignature(const std::vector<std::uint8_t>& image);

// The byte ranges {offset, length} of the file that its digest covers, in order: all up to
// the certificate table, without the CheckSum field and the certificate table's entry.
std::vector<std::pair<std::size_t, std::size_t>> DigestedRanges(const PeSignatureLayout& layout);

// The signed message of the table's first certificate entry: a PKCS #7 signed-data blob
// (revision 2, type 2); nullopt when the entry is of another kind or does not fit the table.
std::optional<std::vector<std::uint8_t>> FirstPkcs7Entry(const std::vector<std::uint8_t>& image,
                                                         const PeSignatureLayout& layout);
