/*
 * Rebuilds rows from raw SQLite page bytes without calling SQLite. ScanPages() loads the database
 * file and its journal, cuts both into page images held in a PageSet, and runs ScanLeaf() over
 * each image. There Payload() joins a cell's bytes with its overflow pages, StoreRow() decodes
 * them as a record, and a map keeps one row per key. The file's pages must be added before the
 * journal's, because the file sets the page size and later images replace earlier ones in the
 * lookup. A cell that does not decode is skipped and the scan goes on.
 */
#include "engine/storage/PageScan.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace
{
// A store holds a few records; a file far larger than that is not worth reading whole.
constexpr uintmax_t kMaxFileBytes = 256u << 20;
constexpr size_t kFileHeaderBytes = 100;
constexpr size_t kWalHeaderBytes = 32;
constexpr size_t kWalFrameHeaderBytes = 24;
constexpr uint8_t kTableLeafPage = 0x0D;

// A missing, unreadable or oversized file gives an empty string, which then adds no page images.
std::string ReadWhole(const fs::path& file)
{
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes)
        return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Does no bounds check: callers make sure `at + width` lies within `bytes`. A width above 4 would
// lose the high bytes.
uint32_t BigEndian(std::string_view bytes, size_t at, size_t width)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// SQLite's variable-length integer at `at`; advances `at`, nothing when it runs off the end.
std::optional<uint64_t> Varint(std::string_view bytes, size_t& at)
{
    uint64_t value = 0;
    for (int i = 0; i < 9; ++i)
    {
        if (at >= bytes.size())
            return std::nullopt;
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        // Eight bytes carry 7 bits each and the ninth carries all 8, which makes 64. A short case:
        // 0x81 0x00 is 1 * 128 + 0 = 128.
        if (i == 8)
            return value << 8 | byte;
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            return value;
    }
    return value;
}

bool ValidPageSize(uint32_t size)
{
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Every page image found in the file and its journal, and the newest image of each page number
// for following overflow chains.
struct PageSet
{
    uint32_t pageSize = 4096;
    uint32_t usable = 4096;
    // Page number and bytes, in the order written: the file's pages, then the journal's frames.
    std::vector<std::pair<uint32_t, std::string_view>> images;
    std::unordered_map<uint32_t, std::string_view> newest;

    void Add(uint32_t number, std::string_view page)
    {
        images.emplace_back(number, page);
        newest[number] = page;
    }
};

void AddFilePages(std::string_view file, PageSet& pages)
{
    if (file.size() >= kFileHeaderBytes && file.substr(0, 16) == std::string_view("SQLite format 3\0", 16))
    {
        uint32_t size = BigEndian(file, 16, 2);
        // Two bytes cannot hold 65536, so the format stores 1 for that size.
        size = size == 1 ? 65536 : size;
        if (ValidPageSize(size))
        {
            pages.pageSize = size;
            // Byte 20 counts the bytes reserved at the end of each page, where no cell or overflow
            // data lies.
            pages.usable = size - static_cast<uint8_t>(file[20]);
        }
    }
    // Without a valid header the default of 4096 bytes applies; offset 8192 is then page 3. An
    // incomplete page at the end is left out.
    for (size_t at = 0; at + pages.pageSize <= file.size(); at += pages.pageSize)
        pages.Add(static_cast<uint32_t>(at / pages.pageSize + 1), file.substr(at, pages.pageSize));
}

void AddJournalPages(std::string_view wal, PageSet& pages)
{
    // Frames are found by stepping a fixed distance, so a journal with another page size cannot be
    // cut up and is ignored.
    if (wal.size() < kWalHeaderBytes || BigEndian(wal, 8, 4) != pages.pageSize)
        return;
    const size_t frame = kWalFrameHeaderBytes + pages.pageSize;
    for (size_t at = kWalHeaderBytes; at + frame <= wal.size(); at += frame)
        if (uint32_t number = BigEndian(wal, at, 4); number != 0)
            pages.Add(number, wal.substr(at + kWalFrameHeaderBytes, pages.pageSize));
}

// The payload of the cell at `at`, its local part followed by its overflow chain.
std::optional<std::string> Payload(const PageSet& pages, std::string_view page, size_t at, uint64_t& rowid)
{
    std::optional<uint64_t> size = Varint(page, at);
    std::optional<uint64_t> id = Varint(page, at);
    if (!size || !id || *size > kMaxFileBytes)
        return std::nullopt;
    rowid = *id;
    const uint64_t usable = pages.usable;
    const uint64_t maxLocal = usable - 35;
    const uint64_t minLocal = (usable - 12) * 32 / 255 - 23;
    uint64_t local = *size;
    // SQLite's rule for how much of a large payload stays in the leaf. With 4096 usable bytes
    // maxLocal is 4061 and minLocal 489: a payload of 5000 keeps 489 + 4511 % 4092 = 908 bytes and
    // fills one overflow page with the other 4092. For 4100 the formula gives 4100, above
    // maxLocal, so 489 stay.
    if (*size > maxLocal)
    {
        local = minLocal + (*size - minLocal) % (usable - 4);
        local = local <= maxLocal ? local : minLocal;
    }
    if (at + local + (local < *size ? 4 : 0) > page.size())
        return std::nullopt;
    std::string payload(page.substr(at, local));
    uint32_t next = local < *size ? BigEndian(page, at + local, 4) : 0;
    // Each overflow page starts with the number of the next one, then data. The hop limit ends a
    // chain that damage has bent into a loop.
    for (size_t hops = 0; payload.size() < *size; ++hops)
    {
        auto it = pages.newest.find(next);
        if (next == 0 || hops > pages.newest.size() || it == pages.newest.end())
            return std::nullopt;
        const size_t take = std::min<uint64_t>(*size - payload.size(), usable - 4);
        payload.append(it->second.substr(4, take));
        next = BigEndian(it->second, 0, 4);
    }
    return payload;
}

int64_t SignedInt(std::string_view bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[i]);
    // Moves the sign bit to the top and back down, so the single byte 0xFE becomes -2. A width of
    // 0 would shift by 64, so StoreRow() handles the constants 0 and 1 itself.
    const unsigned shift = static_cast<unsigned>(64 - 8 * width);
    return static_cast<int64_t>(value << shift) >> shift;
}

// A record of the store's table: ("key" TEXT, "text" TEXT or NULL, "int" INTEGER or NULL).
std::optional<StoreRecovery::Row> StoreRow(std::string_view payload)
{
    size_t at = 0;
    std::optional<uint64_t> headerSize = Varint(payload, at);
    if (!headerSize || *headerSize > payload.size())
        return std::nullopt;
    std::vector<uint64_t> types;
    // Reads up to four types, one more than a row has, so that a longer record fails the count
    // check below.
    while (at < *headerSize && types.size() <= 3)
        if (std::optional<uint64_t> type = Varint(payload, at))
            types.push_back(*type);
        else
            return std::nullopt;
    // Odd types from 13 up are texts of (type - 13) / 2 bytes: type 23 is a text of 5 bytes.
    auto isText = [](uint64_t type) { return type >= 13 && type % 2 == 1; };
    auto intWidth = [](uint64_t type) -> std::optional<size_t>
    {
        static constexpr size_t kWidths[] = {0, 1, 2, 3, 4, 6, 8};
        if (type >= 1 && type <= 6)
            return kWidths[type];
        // Types 8 and 9 mean the numbers 0 and 1 with no bytes stored; an optional holding 0 still
        // counts as an integer in the check below.
        return type == 8 || type == 9 ? std::optional<size_t>(0) : std::nullopt;
    };
    if (types.size() != 3 || at != *headerSize || !isText(types[0]) || (types[1] != 0 && !isText(types[1])) ||
        (types[2] != 0 && !intWidth(types[2])))
        return std::nullopt;
    const size_t keySize = (types[0] - 13) / 2;
    const size_t textSize = types[1] == 0 ? 0 : (types[1] - 13) / 2;
    const size_t numberSize = types[2] == 0 ? 0 : *intWidth(types[2]);
    // The sizes must add up to the payload exactly, which weeds out leftovers that only look like
    // a row.
    if (at + keySize + textSize + numberSize != payload.size())
        return std::nullopt;
    StoreRecovery::Row row;
    row.key = payload.substr(at, keySize);
    at += keySize;
    if (types[1] != 0)
        row.text.emplace(payload.substr(at, textSize));
    at += textSize;
    if (types[2] == 8 || types[2] == 9)
        row.number = types[2] == 9 ? 1 : 0;
    else if (types[2] != 0)
        row.number = SignedInt(payload.substr(at, numberSize), numberSize);
    return row;
}

void ScanLeaf(const PageSet& pages, uint32_t number, std::string_view page,
              std::map<std::string, std::pair<uint64_t, StoreRecovery::Row>>& found)
{
    // Page 1 begins with the file header, yet its cell offsets still count from the start of the
    // page.
    const size_t header = number == 1 ? kFileHeaderBytes : 0;
    if (page.size() < header + 8 || static_cast<uint8_t>(page[header]) != kTableLeafPage)
        return;
    const uint32_t cells = BigEndian(page, header + 3, 2);
    for (uint32_t i = 0; i < cells && header + 8 + 2 * i + 2 <= page.size(); ++i)
    {
        const size_t cell = BigEndian(page, header + 8 + 2 * i, 2);
        uint64_t rowid = 0;
        std::optional<std::string> payload =
            cell < pages.usable ? Payload(pages, page, cell, rowid) : std::nullopt;
        std::optional<StoreRecovery::Row> row = payload ? StoreRow(*payload) : std::nullopt;
        if (!row)
            continue;
        // A replaced value gets a new, larger row id; a later image of the same row wins a tie.
        std::string key = row->key;
        auto it = found.find(key);
        if (it == found.end() || it->second.first <= rowid)
            found.insert_or_assign(std::move(key), std::make_pair(rowid, std::move(*row)));
    }
}
} // namespace

std::vector<StoreRecovery::Row> ScanPages(const fs::path& file)
{
    // The page images are views into these two strings, so both must outlive `pages`.
    const std::string main = ReadWhole(file);
    const std::string wal = ReadWhole(fs::path(file) += "-wal");
    PageSet pages;
    AddFilePages(main, pages);
    AddJournalPages(wal, pages);
    std::map<std::string, std::pair<uint64_t, StoreRecovery::Row>> found;
    for (const auto& [number, page] : pages.images)
        ScanLeaf(pages, number, page, found);
    std::vector<StoreRecovery::Row> rows;
    rows.reserve(found.size());
    for (auto& [key, entry] : found)
        rows.push_back(std::move(entry.second));
    return rows;
}
