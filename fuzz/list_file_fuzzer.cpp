// List files: any text reads without harm, and what is written reads back the same.
#include "fuzz_check.h"
#include "popup/lists/list_file_format.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

ListSections SectionsOf(const std::vector<ListFileEntry>& entries)
{
    ListSections sections;
    for (const ListFileEntry& entry : entries)
        SectionOf(sections, entry.section).push_back(entry.text);
    return sections;
}

// The entries that the lines of a file stand for: one for each line after the first header
// that is no header itself, however long the line.
size_t EntryLines(std::string_view text)
{
    size_t count = 0;
    bool inSection = false;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (SectionOfHeader(text.substr(start, end - start)))
            inSection = true;
        else if (inSection)
            ++count;
        start = end + 1;
    }
    return count;
}

// Whatever a file holds, its entries are lines a list can hold, one per line (the rest of
// an overlong line is no entry of its own), and the file the list writes from them reads
// back as the same entries.
void ReadWriteRead(std::string_view text)
{
    const std::vector<ListFileEntry> entries = ListFileEntries(text);
    FUZZ_CHECK(entries.size() == EntryLines(text));
    for (const ListFileEntry& entry : entries) {
        FUZZ_CHECK(entry.text.size() <= kMaxListEntryLength);
        FUZZ_CHECK(entry.text.find('\n') == std::string::npos);
        FUZZ_CHECK(!SectionOfHeader(entry.text));
    }
    const ListSections sections = SectionsOf(entries);
    const std::string written = EncodeListFile(sections);
    FUZZ_CHECK(SectionsOf(ListFileEntries(written)) == sections);
    FUZZ_CHECK(written.empty() == entries.empty());
}

// Entries made up here: every one a list can hold comes back in its section and order. A
// line that reads as a header cannot be an entry in this format, nor can a line end or a
// line longer than a reader's buffer.
void WriteRead(FuzzedDataProvider& data)
{
    ListSections sections;
    while (data.remaining_bytes() > 0) {
        const auto section = static_cast<ListSection>(data.ConsumeIntegralInRange<size_t>(0, kListSectionCount - 1));
        std::string entry = data.ConsumeRandomLengthString(kMaxListEntryLength + 8);
        if (entry.size() > kMaxListEntryLength || entry.find('\n') != std::string::npos || SectionOfHeader(entry))
            continue;
        SectionOf(sections, section).push_back(std::move(entry));
    }
    FUZZ_CHECK(SectionsOf(ListFileEntries(EncodeListFile(sections))) == sections);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    ReadWriteRead(std::string_view(reinterpret_cast<const char*>(bytes), size));
    FuzzedDataProvider data(bytes, size);
    WriteRead(data);
    return 0;
}
