// A damaged page costs at most the rows on it: a real store, each of its pages zeroed in turn.
#include "platform/storage/sqlite_salvage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log/capturing_log_sink.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"
#include "support/scratch_dir.hpp"

namespace driftwood::platform {
namespace {

namespace fs = std::filesystem;
using SalvageValues = std::map<std::string, MemoryPrefsStore::Value, std::less<>>;

std::string ReadStoreBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SalvageTextOf(const MemoryPrefsStore::Value& value) {
    return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "";
}

// A store shaped like the game's: small ints, record texts from tens of bytes to several pages (so
// some run on in overflow pages), saved a few times over so that the file has freed pages too.
SalvageValues WriteGameLikeStore(const fs::path& path) {
    SalvageValues last;
    for (int round = 0; round < 4; ++round) {
        auto store = SqlitePrefsStore::Open(path).store;
        EXPECT_TRUE(store);
        for (int i = 0; i < 25; ++i) store->SetInt("count" + std::to_string(i), round * 1000 + i);
        for (int i = 0; i < 16; ++i) {
            const std::size_t length = 40 + static_cast<std::size_t>(i * i * (round + 1) * 12);
            std::string text = "{\"record" + std::to_string(i) + "\":\"";
            while (text.size() < length)
                text += "r" + std::to_string(round) + "-" + std::to_string(text.size()) + ";";
            store->SetString("record" + std::to_string(i), text + "\"}");
        }
        EXPECT_TRUE(store->Flush());
        last.clear();
        for (const auto& key : store->Keys())
            last.emplace(key, store->Kind(key) == PrefKind::Int
                                  ? MemoryPrefsStore::Value{store->GetInt(key)}
                                  : MemoryPrefsStore::Value{store->GetString(key)});
    }
    return last;
}

// The keys a zeroed page may cost: those whose row sits in it (a table leaf holds the key's name)
// or whose text runs through it (an overflow page holds a piece of it). Interior and index pages,
// and the file's first page, hold no row at all.
std::set<std::string> KeysOnPage(std::string_view page, std::uint8_t type, const SalvageValues& values) {
    std::set<std::string> on;
    const bool leaf = type == 0x0D, btree = type == 0x02 || type == 0x05 || type == 0x0A || leaf;
    for (const auto& [key, value] : values) {
        if (leaf && page.find(key) != std::string_view::npos) on.insert(key);
        const std::string text = SalvageTextOf(value);
        if (btree || text.size() < 64) continue;
        for (std::size_t at = 0; at + 32 <= text.size(); at += 16)
            if (page.find(text.substr(at, 32)) != std::string_view::npos) {
                on.insert(key);
                break;
            }
    }
    return on;
}

TEST(SqliteSalvage, EachZeroedPageOfARealStoreCostsOnlyTheRowsOnIt) {
    driftwood::testing::ScratchDir scratch("driftwood-salvage");
    const fs::path original = scratch.path() / "original.sqlite";
    const SalvageValues saved = WriteGameLikeStore(original);
    ASSERT_EQ(saved.size(), 41u);
    const std::string bytes = ReadStoreBytes(original);
    const std::size_t pageSize = 4096;
    ASSERT_EQ(bytes.size() % pageSize, 0u);
    ASSERT_GE(bytes.size() / pageSize, 8u) << "a store of several pages, some of them overflow pages";

    for (std::size_t page = 0; page < bytes.size() / pageSize; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const std::string_view before(bytes.data() + page * pageSize, pageSize);
        const auto type = static_cast<std::uint8_t>(before[page == 0 ? 100 : 0]);
        const std::set<std::string> mayLose =
            page == 0 ? std::set<std::string>{} : KeysOnPage(before, type, saved);

        const fs::path dir = scratch.path() / ("page" + std::to_string(page + 1));
        fs::create_directories(dir);
        std::string damaged = bytes;
        std::fill_n(damaged.begin() + static_cast<long>(page * pageSize), pageSize, '\0');
        std::ofstream(dir / "prefs.sqlite", std::ios::binary) << damaged;

        ScopedLogCapture log(false);
        auto opened = SqlitePrefsStore::Open(dir / "prefs.sqlite");
        ASSERT_TRUE(opened) << opened.message;
        for (const auto& [key, value] : saved) {
            if (mayLose.count(key)) continue;
            ASSERT_TRUE(opened.store->HasKey(key)) << key << " is not on the zeroed page";
            if (const int* number = std::get_if<int>(&value))
                EXPECT_EQ(opened.store->GetInt(key), *number) << key;
            else
                EXPECT_EQ(opened.store->GetString(key), std::get<std::string>(value)) << key;
        }
        if (opened.store->Recovered()) {
            EXPECT_TRUE(fs::exists(*opened.store->Recovered())) << "the broken file is kept aside";
            EXPECT_EQ(opened.store->RecoveredKeys(), opened.store->Keys().size());
            EXPECT_TRUE(
                log.Contains(LogLevel::Warn, std::to_string(opened.store->RecoveredKeys()) + " keys"));
        }
    }
}

TEST(SqliteSalvage, AFileThatNeverWasAStoreGivesNothing) {
    for (const std::string& bytes : {std::string(), std::string(8192, '\0'), std::string(5000, 'x'),
                                     std::string("SQLite format 3\0", 16) + std::string(4080, '\xff')})
        EXPECT_TRUE(SalvagePrefsRows(std::string_view(bytes)).values.empty());
}

}  // namespace
}  // namespace driftwood::platform
