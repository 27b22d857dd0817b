/*
 * Reads DER elements from a byte vector by offset and copies bytes only for a result.
 * ReadDerElement checks one header against a limit, and the other readers build on it: Member
 * confines a child to its parent and checks its tag, and ReadIndirectDigest walks from the outer
 * sequence down to the digest, finding each sibling where the one before it ends. Anything that
 * does not fit gives nullopt.
 */
#include "update/der_reader.h"

const DerBytes kSha256ObjectId = {0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01};

std::optional<DerElement> ReadDerElement(const DerBytes& data, std::size_t offset, std::size_t limit)
{
    if (limit > data.size())
        limit = data.size();
    // Testing offset first keeps the unsigned subtraction from wrapping; a tag and a length take
    // at least two bytes.
    if (offset >= limit || limit - offset < 2)
        return std::nullopt;
    DerElement element;
    element.tag = data[offset];
    // All five low bits set means the tag number goes on in further bytes.
    if ((element.tag & 0x1F) == 0x1F)
        return std::nullopt;
    std::size_t position = offset + 1;
    const std::uint8_t first = data[position++];
    std::size_t length = first;
    // The high bit marks the long form and the other bits count the length bytes: 82 01 0A gives
    // count 2 and length 0x010A, which is 266.
    if (first & 0x80) {
        const std::size_t count = first & 0x7F;
        // 0x80 is the indefinite length; four bytes are more than any signature needs.
        if (count == 0 || count > 4 || limit - position < count)
            return std::nullopt;
        length = 0;
        for (std::size_t i = 0; i < count; ++i)
            length = (length << 8) | data[position++];
    }
    // Compared with the room left, because adding length to position could overflow. Past this
    // check End() never exceeds limit.
    if (length > limit - position)
        return std::nullopt;
    element.contentOffset = position;
    element.contentLength = length;
    return element;
}

std::optional<DerBytes> WholeElementContent(const DerBytes& data, std::uint8_t tag)
{
    const auto element = ReadDerElement(data, 0, data.size());
    if (!element || element->tag != tag || element->End() != data.size())
        return std::nullopt;
    return DerBytes(data.begin() + static_cast<std::ptrdiff_t>(element->contentOffset), data.end());
}

namespace {

// The element at offset inside the parent, of the given tag.
std::optional<DerElement> Member(const DerBytes& data, std::size_t offset, const DerElement& parent, std::uint8_t tag)
{
    auto element = ReadDerElement(data, offset, parent.End());
    if (!element || element->tag != tag)
        return std::nullopt;
    return element;
}

DerBytes ContentOf(const DerBytes& data, const DerElement& element)
{
    const auto begin = data.begin() + static_cast<std::ptrdiff_t>(element.contentOffset);
    return DerBytes(begin, begin + static_cast<std::ptrdiff_t>(element.contentLength));
}

} // namespace

std::optional<IndirectDigest> ReadIndirectDigest(const DerBytes& signedContent)
{
    const auto outer = ReadDerElement(signedContent, 0, signedContent.size());
    if (!outer || outer->tag != der_tag::kSequence || outer->End() != signedContent.size())
        return std::nullopt;
    const auto data = Member(signedContent, outer->contentOffset, *outer, der_tag::kSequence);
    if (!data)
        return std::nullopt;
    const auto digestInfo = Member(signedContent, data->End(), *outer, der_tag::kSequence);
    // DigestInfo must close the outer sequence, so nothing can follow it unread.
    if (!digestInfo || digestInfo->End() != outer->End())
        return std::nullopt;
    const auto algorithm = Member(signedContent, digestInfo->contentOffset, *digestInfo, der_tag::kSequence);
    if (!algorithm)
        return std::nullopt;
    const auto oid = Member(signedContent, algorithm->contentOffset, *algorithm, der_tag::kObjectId);
    // Starting at the algorithm's end skips its parameters, which are not looked at.
    const auto digest = Member(signedContent, algorithm->End(), *digestInfo, der_tag::kOctetString);
    if (!oid || !digest || digest->End() != digestInfo->End())
        return std::nullopt;
    return IndirectDigest{ContentOf(signedContent, *oid), ContentOf(signedContent, *digest)};
}
