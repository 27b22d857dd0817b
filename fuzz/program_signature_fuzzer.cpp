// Where an upgrade program keeps its signature and what the signature's content names, as
// anyone who can write to the settings file's share may shape the program.
#include "fuzz_check.h"
#include "update/der_reader.h"
#include "update/pe_signature_layout.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The digested ranges lie inside the file, in order, and leave out exactly the CheckSum
// field, the certificate table's entry and the table, which ends the file.
void Layout(const Bytes& image)
{
    const auto layout = FindPeSignature(image);
    if (!layout)
        return;
    FUZZ_CHECK(layout->tableOffset + layout->tableSize == image.size());
    std::size_t covered = 0, end = 0;
    for (const auto& [offset, length] : DigestedRanges(*layout)) {
        FUZZ_CHECK(offset >= end && offset + length <= layout->tableOffset);
        covered += length;
        end = offset + length;
    }
    FUZZ_CHECK(covered == layout->tableOffset - 12);
    if (const auto entry = FirstPkcs7Entry(image, *layout))
        FUZZ_CHECK(!entry->empty() && entry->size() <= layout->tableSize - 8);
}

void Append(Bytes& out, std::uint8_t tag, const Bytes& content)
{
    out.push_back(tag);
    const std::size_t length = content.size();
    if (length < 0x80) {
        out.push_back(static_cast<std::uint8_t>(length));
    } else {
        out.push_back(0x82);
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(length));
    }
    out.insert(out.end(), content.begin(), content.end());
}

// A well-formed content gives back the algorithm and digest it was made of.
void IndirectDigestRoundTrip(FuzzedDataProvider& data)
{
    const Bytes oid = data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange<std::size_t>(1, 20));
    const Bytes digest = data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange<std::size_t>(0, 300));
    const Bytes typeAndValue = data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange<std::size_t>(0, 200));
    Bytes algorithm, digestInfo, members, content, attribute;
    Append(algorithm, der_tag::kObjectId, oid);
    algorithm.push_back(0x05), algorithm.push_back(0x00);
    Bytes algorithmSequence;
    Append(algorithmSequence, der_tag::kSequence, algorithm);
    digestInfo = algorithmSequence;
    Append(digestInfo, der_tag::kOctetString, digest);
    Append(members, der_tag::kSequence, typeAndValue);
    Append(members, der_tag::kSequence, digestInfo);
    Append(content, der_tag::kSequence, members);
    const auto read = ReadIndirectDigest(content);
    FUZZ_CHECK(read && read->algorithm == oid && read->digest == digest);
    FUZZ_CHECK(WholeElementContent(content, der_tag::kSequence) == members);
    content.push_back(0);
    FUZZ_CHECK(!ReadIndirectDigest(content));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const Bytes any(bytes, bytes + size);
    Layout(any);
    if (const auto read = ReadIndirectDigest(any))
        FUZZ_CHECK(read->algorithm.size() + read->digest.size() < size);
    for (std::size_t offset = 0; offset < size && offset < 64; ++offset) {
        if (const auto element = ReadDerElement(any, offset, size))
            FUZZ_CHECK(element->contentOffset > offset && element->End() <= size);
    }
    FuzzedDataProvider data(bytes, size);
    IndirectDigestRoundTrip(data);
    return 0;
}
