/*
 * Walks a PE image's headers to its certificate table and works out which bytes the file digest
 * covers. FindPeSignature produces the layout that the other two functions take. DigestedRanges
 * subtracts its offsets unchecked, so it needs a layout that FindPeSignature accepted, while
 * FirstPkcs7Entry tests the table's bounds again. Read16 and Read32 index without a check, so each
 * read must follow a Fits test that covers it.
 */
#include "update/pe_signature_layout.h"

namespace {

constexpr std::size_t kNewHeaderPointer = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::size_t kChecksumInOptionalHeader = 64;
constexpr std::size_t kSecurityDirectory = 4;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kCertificateHeaderSize = 8;
constexpr std::uint16_t kCertificateRevision2 = 0x0200;
constexpr std::uint16_t kCertificatePkcsSignedData = 0x0002;

bool Fits(const std::vector<std::uint8_t>& image, std::size_t offset, std::size_t length)
{
    // The subtraction cannot wrap once offset is known to lie within the image, whereas offset +
    // length could wrap and let a huge length pass.
    return offset <= image.size() && length <= image.size() - offset;
}

std::uint16_t Read16(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    return static_cast<std::uint16_t>(image[offset] | image[offset + 1] << 8);
}

std::uint32_t Read32(const std::vector<std::uint8_t>& image, std::size_t offset)
{
    // The upper half is widened before the shift, so that a set top bit is not shifted into the
    // sign of an int.
    return static_cast<std::uint32_t>(Read16(image, offset)) |
           static_cast<std::uint32_t>(Read16(image, offset + 2)) << 16;
}

} // namespace

std::optional<PeSignatureLayout> FindPeSignature(const std::vector<std::uint8_t>& image)
{
    if (!Fits(image, 0, kNewHeaderPointer + 4) || image[0] != 'M' || image[1] != 'Z')
        return std::nullopt;
    const std::size_t peHeader = Read32(image, kNewHeaderPointer);
    // The 2 bytes beyond the signature and file header are the magic read below, so 26 bytes must
    // be there.
    if (!Fits(image, peHeader, 4 + kFileHeaderSize + 2) || image[peHeader] != 'P' || image[peHeader + 1] != 'E' ||
        image[peHeader + 2] != 0 || image[peHeader + 3] != 0)
        return std::nullopt;
    const std::size_t optionalHeader = peHeader + 4 + kFileHeaderSize;
    const std::uint16_t magic = Read16(image, optionalHeader);
    if (magic != kPe32Magic && magic != kPe32PlusMagic)
        return std::nullopt;
    // The directory count and the directories follow the fields the two forms differ in.
    const std::size_t countOffset = optionalHeader + (magic == kPe32Magic ? 92 : 108);
    // Entry 4 exists only when the count is at least 5.
    if (!Fits(image, countOffset, 4) || Read32(image, countOffset) <= kSecurityDirectory)
        return std::nullopt;
    PeSignatureLayout layout;
    layout.checksumOffset = optionalHeader + kChecksumInOptionalHeader;
    // The entry lies 4 + 4 * 8 = 36 bytes after the count: 128 bytes into the optional header for
    // PE32, 144 for PE32+.
    layout.securityEntryOffset = countOffset + 4 + kSecurityDirectory * kDirectoryEntrySize;
    if (!Fits(image, layout.securityEntryOffset, kDirectoryEntrySize))
        return std::nullopt;
    // This directory entry holds a file offset, not an address in the loaded image, so it indexes
    // the image directly.
    layout.tableOffset = Read32(image, layout.securityEntryOffset);
    layout.tableSize = Read32(image, layout.securityEntryOffset + 4);
    const std::size_t headersEnd = layout.securityEntryOffset + kDirectoryEntrySize;
    // Fits comes before the sum, which therefore cannot wrap. The headersEnd test keeps the last
    // length in DigestedRanges from going below zero.
    if (layout.tableSize == 0 || layout.tableOffset < headersEnd || !Fits(image, layout.tableOffset, layout.tableSize) ||
        layout.tableOffset + layout.tableSize != image.size())
        return std::nullopt;
    return layout;
}

std::vector<std::pair<std::size_t, std::size_t>> DigestedRanges(const PeSignatureLayout& layout)
{
    const std::size_t afterChecksum = layout.checksumOffset + 4;
    const std::size_t afterEntry = layout.securityEntryOffset + kDirectoryEntrySize;
    // A PE32 file with its PE header at 128 has the CheckSum at 216 and the entry at 280. With the
    // table at 1000 the ranges are {0, 216}, {220, 60} and {288, 712}.
    return {{0, layout.checksumOffset},
            {afterChecksum, layout.securityEntryOffset - afterChecksum},
            {afterEntry, layout.tableOffset - afterEntry}};
}

std::optional<std::vector<std::uint8_t>> FirstPkcs7Entry(const std::vector<std::uint8_t>& image,
                                                         const PeSignatureLayout& layout)
{
    if (layout.tableSize < kCertificateHeaderSize || !Fits(image, layout.tableOffset, layout.tableSize))
        return std::nullopt;
    const std::size_t entry = layout.tableOffset;
    const std::uint32_t length = Read32(image, entry);
    // The length counts the entry's own 8-byte header, so 8 or less leaves no message. It may be
    // shorter than the table; what follows the first entry is not looked at.
    if (length <= kCertificateHeaderSize || length > layout.tableSize || Read16(image, entry + 4) != kCertificateRevision2 ||
        Read16(image, entry + 6) != kCertificatePkcsSignedData)
        return std::nullopt;
    return std::vector<std::uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(entry + kCertificateHeaderSize),
                                     image.begin() + static_cast<std::ptrdiff_t>(entry + length));
}
