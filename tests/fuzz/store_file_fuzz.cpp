// libFuzzer target: the whole store file, as the game opens it: SQLite's checks, the page-by-page
// salvage of a damaged file, moving it aside, the version guard and the dump.
//
// The input is the file's bytes. Opening must never crash or hang, whatever they are: the file opens,
// is salvaged into a fresh one, or is refused as not a store. The salvage alone is also run on the
// bytes in memory, where it must find no more rows than the file it reads could hold.
//
// scripts/fuzz runs it (CI: 45 s), seeded with real stores by fuzz_seeds.cpp.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/prefs_dump.hpp"
#include "core/save_info.hpp"
#include "platform/log/log.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"
#include "platform/storage/sqlite_salvage.hpp"

namespace {

using namespace driftwood;
namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("driftwood-fuzz-store-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetLevel(platform::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::SalvagedRows rows = platform::SalvagePrefsRows(bytes);
    // Every row takes a few bytes of its page at least.
    if (rows.values.size() > size / 4 + 1) std::abort();

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
    const fs::path path = Folder() / "prefs.sqlite";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto opened = platform::SqlitePrefsStore::Open(path);
    if (opened) {
        (void)core::SaveInfo::RefusalFor(*opened.store);
        std::ostringstream dump;
        app::WritePrefsJson(*opened.store, dump);
        opened.store->SetInt("login", 0);
        opened.store->Flush();
    }
    return 0;
}
