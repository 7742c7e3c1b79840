// SalvagePrefsRows: SQLite's file format (sqlite.org/fileformat.html) read page by page: the header,
// the free list, table leaf cells, overflow chains and records.
#include "platform/storage/sqlite_salvage.hpp"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace driftwood::platform {

namespace {

// Far beyond any store the game writes (tens of kilobytes).
constexpr std::uintmax_t SalvageMaxFileBytes = 64u << 20;
// The length is given because the terminating zero is part of the signature; without it the view
// would stop at 15 characters.
constexpr std::string_view SqliteMagic{"SQLite format 3\0", 16};
// In a rowid table the rows themselves sit in leaf pages, so the scan can ignore interior pages
// and works even when the tree above the leaves is lost.
constexpr std::uint8_t TableLeafPage = 0x0D;

// Holds a view, not a copy: the file's bytes must outlive this object and every page taken from
// it.
class SalvagePages {
  public:
    SalvagePages(std::string_view file, std::size_t pageSize, std::size_t reserved)
        : _file(file), _pageSize(pageSize), _usable(pageSize - reserved) {}

    // Rounds down, so a cut-off last page is not counted: 10000 bytes in pages of 4096 give 2.
    std::size_t Count() const { return _file.size() / _pageSize; }
    std::size_t Usable() const { return _usable; }
    // Page n (from 1), usable part only; empty when the file has no such page.
    std::string_view Page(std::uint64_t n) const {
        // Zero must be refused before the subtraction below, which would wrap. Page numbers read
        // from damaged bytes can thus be passed in unchecked.
        if (n == 0 || n > Count()) return {};
        return _file.substr(static_cast<std::size_t>(n - 1) * _pageSize, _usable);
    }

  private:
    std::string_view _file;
    std::size_t _pageSize;
    std::size_t _usable;
};

// Does no bounds check: the caller must know that `width` bytes, at most 4, exist at `at`. The
// bytes 10 00 (hex) give 4096.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A varint at `at`; nullopt when it runs off the end.
std::optional<std::uint64_t> SalvageVarint(std::string_view bytes, std::size_t& at) {
    // Each byte gives seven bits, highest first, and its top bit says whether another follows: 81
    // 00 (hex) gives 1, then 1 << 7 = 128. `at` ends up just past the varint, so calls can be
    // chained.
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= bytes.size()) return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        // The ninth byte counts with all eight bits, which makes 8 * 7 + 8 = 64.
        if (i == 8) return value << 8 | byte;
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return value;
    }
    return value;
}

// Bytes a value takes in the record's body. From 12 on, even types are blobs and odd ones text,
// and the length is in the type: 19 is text of (19 - 12) / 2 = 3 bytes. Types 10 and 11 are
// reserved and rejected.
std::optional<std::size_t> SerialTypeSize(std::uint64_t type) {
    static constexpr std::array<std::size_t, 10> Sizes = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < Sizes.size()) return Sizes[type];
    if (type < 12) return std::nullopt;
    return static_cast<std::size_t>((type - 12) / 2);
}

bool IsIntegerSerial(std::uint64_t type) {
    return (type >= 1 && type <= 6) || type == 8 || type == 9;
}
bool IsTextSerial(std::uint64_t type) {
    return type >= 13 && type % 2 == 1;
}

std::int64_t SerialInteger(std::uint64_t type, std::string_view bytes) {
    // Types 8 and 9 are the constants 0 and 1 and take no bytes, so they must be answered before
    // `bytes[0]` is read.
    if (type == 8) return 0;
    if (type == 9) return 1;
    // Starts from all ones when the top bit is set, which extends the sign: the single byte FE
    // (hex) becomes -2, not 254.
    std::uint64_t value = static_cast<std::uint8_t>(bytes[0]) & 0x80 ? ~std::uint64_t{0} : 0;
    for (char c : bytes) value = value << 8 | static_cast<std::uint8_t>(c);
    return static_cast<std::int64_t>(value);
}

// One of our rows out of a record: (key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT).
std::optional<std::pair<std::string, MemoryPrefsStore::Value>> SalvagedPrefsRow(std::string_view record) {
    std::size_t at = 0;
    const auto headerSize = SalvageVarint(record, at);
    // The header size includes its own varint, so it cannot be smaller than what was just read.
    if (!headerSize || *headerSize > record.size() || *headerSize < at) return std::nullopt;
    std::vector<std::uint64_t> types;
    while (at < *headerSize) {
        const auto type = SalvageVarint(record, at);
        // Stops at a fifth column, so a long header from another table or from garbage cannot grow
        // the list.
        if (!type || types.size() == 4) return std::nullopt;
        types.push_back(*type);
    }
    if (types.size() != 4 || at != *headerSize) return std::nullopt;
    std::array<std::string_view, 4> values;
    // Key "ab" with the number 5 may have the header 5, 17, 8, 1, 0: five header bytes, then
    // bodies of 2, 0, 1 and 0 bytes. `offset` goes 5, 7, 7, 8, 8 and must end exactly at the
    // record's size.
    std::size_t offset = at;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto size = SerialTypeSize(types[i]);
        if (!size || offset + *size > record.size()) return std::nullopt;
        values[i] = record.substr(offset, *size);
        offset += *size;
    }
    if (offset != record.size() || !IsTextSerial(types[0]) || !IsIntegerSerial(types[1])) return std::nullopt;
    const std::string key(values[0]);
    const std::int64_t kind = SerialInteger(types[1], values[1]);
    if (kind == 0 && IsIntegerSerial(types[2])) {
        const std::int64_t number = SerialInteger(types[2], values[2]);
        // Values are kept as int, so a number outside 32 bits rejects the row instead of being cut
        // down.
        if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        return std::pair{key, MemoryPrefsStore::Value{static_cast<int>(number)}};
    }
    // A null text has no bytes and is therefore read as an empty string.
    if (kind == 1 && (IsTextSerial(types[3]) || types[3] == 0))
        return std::pair{key, MemoryPrefsStore::Value{std::string(values[3])}};
    return std::nullopt;
}

// The whole payload of the cell at `at` of a table leaf page, following its overflow chain.
std::optional<std::string> SalvagedCellPayload(const SalvagePages& pages, std::string_view page,
                                               std::size_t at) {
    const auto length = SalvageVarint(page, at);
    if (!length || !SalvageVarint(page, at)) return std::nullopt;  // the rowid is not needed
    const std::size_t usable = pages.Usable();
    // The split between page and overflow chain must follow SQLite's own formula, or the chain's
    // page number is read from the wrong place. With 4096 usable bytes `most` is 4061 and
    // `minLocal` 489; a payload of 5000 gives k = 489 + 4511 % 4092 = 908, leaving 4092 bytes,
    // exactly one overflow page.
    const std::size_t most = usable - 35;
    std::size_t local = *length;
    if (*length > most) {
        const std::size_t minLocal = (usable - 12) * 32 / 255 - 23;
        const std::size_t k = minLocal + (*length - minLocal) % (usable - 4);
        local = k <= most ? k : minLocal;
    }
    // The length comes from possibly damaged bytes, so it is bounded before anything is copied or
    // a chain is followed.
    if (*length > SalvageMaxFileBytes || at + local > page.size()) return std::nullopt;
    std::string payload(page.substr(at, local));
    if (local == *length) return payload;
    if (at + local + 4 > page.size()) return std::nullopt;
    std::uint64_t next = BigEndian(page, at + local, 4);
    std::set<std::uint64_t> seen;
    while (payload.size() < *length) {
        const std::string_view overflow = pages.Page(next);
        // A page number that is zero or past the end yields an empty page, and a repeated one
        // means the chain loops. Either way the cell is given up whole rather than returned short.
        if (overflow.size() < 4 || !seen.insert(next).second) return std::nullopt;
        const auto take =
            static_cast<std::size_t>(std::min<std::uint64_t>(*length - payload.size(), overflow.size() - 4));
        payload.append(overflow.substr(4, take));
        next = BigEndian(overflow, 0, 4);
    }
    return payload;
}

// SalvagePages on the free list (trunks and leaves); nullopt when the header cannot say.
std::optional<std::set<std::uint64_t>> SalvageFreePages(const SalvagePages& pages, std::string_view header) {
    std::set<std::uint64_t> free;
    // Each trunk page holds the next trunk's number, a count of leaves and then their numbers. The
    // caller must pass a complete 100-byte file header.
    std::uint64_t trunk = BigEndian(header, 32, 4);
    const std::uint32_t total = BigEndian(header, 36, 4);
    while (trunk != 0) {
        const std::string_view page = pages.Page(trunk);
        if (page.size() < 8 || !free.insert(trunk).second) return std::nullopt;
        const std::uint32_t leaves = BigEndian(page, 4, 4);
        if (8 + static_cast<std::size_t>(leaves) * 4 > page.size()) return std::nullopt;
        for (std::uint32_t i = 0; i < leaves; ++i)
            free.insert(BigEndian(page, 8 + static_cast<std::size_t>(i) * 4, 4));
        trunk = BigEndian(page, 0, 4);
    }
    // A list that disagrees with the header's count, for instance because a page is named twice,
    // is not used at all: it could hide pages that hold live rows.
    if (free.size() != total) return std::nullopt;
    return free;
}

SalvagedRows SalvageLeafPages(const SalvagePages& pages, const std::optional<std::set<std::uint64_t>>& free) {
    SalvagedRows rows;
    std::set<std::string, std::less<>> conflicting;
    for (std::uint64_t n = 1; n <= pages.Count(); ++n) {
        // Free pages may still carry deleted or outdated rows, which must not come back.
        if (free && free->count(n)) continue;
        const std::string_view page = pages.Page(n);
        // Page 1 begins with the 100-byte file header. Only the page header shifts; cell offsets
        // still count from the start of the page.
        const std::size_t header = n == 1 ? 100 : 0;
        if (page.size() < header + 8 || static_cast<std::uint8_t>(page[header]) != TableLeafPage) continue;
        ++rows.leafPages;
        const std::uint32_t cells = BigEndian(page, header + 3, 2);
        const std::size_t pointers = header + 8;
        if (pointers + static_cast<std::size_t>(cells) * 2 > page.size()) {
            ++rows.damagedPages;
            continue;
        }
        bool whole = true;
        for (std::uint32_t c = 0; c < cells; ++c) {
            const std::size_t at = BigEndian(page, pointers + static_cast<std::size_t>(c) * 2, 2);
            // A cell cannot begin inside the page header or the pointer array, so such an offset
            // counts as damage.
            const auto payload =
                at >= pointers + cells * 2u ? SalvagedCellPayload(pages, page, at) : std::nullopt;
            if (!payload) {
                whole = false;
                // One bad cell costs only itself; the page's other cells are still read.
                continue;
            }
            auto row = SalvagedPrefsRow(*payload);
            // A readable record of another shape, such as a schema row with its five columns, is
            // skipped without calling the page damaged.
            if (!row) continue;
            auto [it, added] = rows.values.emplace(row->first, row->second);
            // Without the free list a stale copy may stand beside the live one: take neither.
            if (!added && !(it->second == row->second)) conflicting.insert(row->first);
        }
        if (!whole) ++rows.damagedPages;
    }
    // Erased only after the whole scan. If 3 and 7 were found for a key and it were erased at
    // once, a third copy further on would be accepted as if it were undisputed.
    for (const auto& key : conflicting) rows.values.erase(key);
    return rows;
}

}  // namespace

SalvagedRows SalvagePrefsRows(std::string_view file) {
    const bool headerWhole = file.size() >= 100 && file.substr(0, SqliteMagic.size()) == SqliteMagic;
    if (headerWhole) {
        std::size_t pageSize = BigEndian(file, 16, 2);
        // 65536 does not fit in the two-byte field, so the format stores it as 1.
        if (pageSize == 1) pageSize = 65536;
        const std::size_t reserved = static_cast<std::uint8_t>(file[20]);
        // Besides requiring a power of two, this keeps more than 480 usable bytes, so the
        // subtractions in SalvagedCellPayload cannot wrap. A header that fails here is treated
        // like a lost one.
        if (pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0 &&
            pageSize > reserved + 480) {
            const SalvagePages pages(file, pageSize, reserved);
            return SalvageLeafPages(pages, SalvageFreePages(pages, file));
        }
    }
    // The first page is gone: the page size is the one that reads the most rows.
    SalvagedRows best;
    // Without a header neither the reserved bytes nor the free list is known, so none are assumed
    // and every page is scanned. On a tie the smaller page size wins, and if no size yields a row
    // the result is empty.
    for (std::size_t pageSize = 512; pageSize <= 65536; pageSize *= 2) {
        SalvagedRows rows = SalvageLeafPages(SalvagePages(file, pageSize, 0), std::nullopt);
        if (rows.values.size() > best.values.size()) best = std::move(rows);
    }
    return best;
}

SalvagedRows SalvagePrefsRows(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The whole file is read into memory, so its size is limited first. Failures here and below
    // give an empty result, which Open treats as nothing to save.
    if (ec || size > SalvageMaxFileBytes) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) return {};
    // The temporary string lives until the call returns, and the rows own copies of their text, so
    // no view into it survives.
    return SalvagePrefsRows(std::string_view(bytes.str()));
}

}  // namespace driftwood::platform
