// The few pieces of a signature's DER encoding that the add-on reads itself: the file
// digest inside the signed content, and the digest a signer's attributes name. Plain
// functions of the bytes: they need no platform header, so the fuzz target builds them
// natively. Only definite lengths are read, as DER allows no other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

using DerBytes = std::vector<std::uint8_t>;

namespace der_tag {
inline constexpr std::uint8_t kOctetString = 0x04;
inline constexpr std::uint8_t kObjectId = 0x06;
inline constexpr std::uint8_t kSequence = 0x30;
} // namespace der_tag

// The content octets of the SHA-256 algorithm's object identifier (2.16.840.1.101.3.4.2.1).
extern const DerBytes kSha256ObjectId;

struct DerElement {
    std::uint8_t tag = 0;
    std::size_t contentOffset = 0;
    std::size_t contentLength = 0;
    std::size_t End() const noexcept { return contentOffset + contentLength; }
};

// The element that starts at offset and ends at or before limit (and the data's end);
// nullopt for a broken or indefinite length, a high tag number or an element that runs over.
std::optional<DerElement> ReadDerElement(const DerBytes& data, std::size_t offset, std::size_t limit);

// The content octets of a whole encoding that is one element of the tag, with nothing after
// it: an octet string's bytes, a sequence's members.
std::optional<DerBytes> WholeElementContent(const DerBytes& data, std::uint8_t tag);

struct IndirectDigest {
    DerBytes algorithm; // the content octets of the digest algorithm's object identifier
    DerBytes digest;
};

// The file digest of a program's signed content, a sequence of {the data's type and value,
// DigestInfo {AlgorithmIdentifier {oid, parameters}, OCTET STRING}}.
std::optional<IndirectDigest> ReadIndirectDigest(const DerBytes& signedContent);
