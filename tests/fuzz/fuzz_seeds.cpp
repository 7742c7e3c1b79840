// driftwood_fuzz_seeds CORPUS CONTENT_DIR [STORE...]: the fuzzers' first inputs, made from what the
// game really reads: every shipped content file, every record text of real stores and the stores
// themselves, and the README's command lines. Each goes to CORPUS/<target>/, in the form its target
// expects (a leading byte naming the file or key where the target picks one).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/sqlite_prefs_store.hpp"
#include "saved_record_kinds.hpp"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: driftwood_fuzz_seeds CORPUS CONTENT_DIR [STORE...]\n";
        return 2;
    }
    const fs::path corpus = argv[1];
    // The content target numbers the files ("lang/de" for lang/de.json) in name order, as a std::map
    // of their stems does.
    const fs::path content = argv[2];
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        const fs::path relative = entry.path().lexically_relative(content);
        files.emplace((relative.parent_path() / relative.stem()).generic_string(), entry.path());
    }
    std::size_t index = 0;
    for (const auto& [stem, path] : files) {
        std::string name = stem;
        std::replace(name.begin(), name.end(), '/', '-');
        Write(corpus / "content" / name, std::string(1, static_cast<char>(index++)) + Read(path));
    }

    // Nesting far deeper than any file: a loader must refuse it, not recurse until the stack ends.
    Write(corpus / "content" / "deep", std::string(1, '\0') + std::string(100000, '['));
    Write(corpus / "saved_records" / "deep", std::string(1, '\4') + "{\"list\":" + std::string(100000, '['));

    int stores = 0;
    for (int i = 3; i < argc; ++i) {
        const fs::path store = argv[i];
        Write(corpus / "store_file" / ("store" + std::to_string(i - 2)), Read(store));
        driftwood::platform::SqlitePrefsStore::OpenOptions options;
        options.readOnly = true;
        auto opened = driftwood::platform::SqlitePrefsStore::Open(store, options);
        if (!opened) continue;
        ++stores;
        for (std::size_t k = 0; k < driftwood::fuzz::SavedRecordKeys.size(); ++k) {
            const std::string key(driftwood::fuzz::SavedRecordKeys[k]);
            if (opened.store->Kind(key) != driftwood::platform::PrefKind::String) continue;
            Write(corpus / "saved_records" / (key + "-" + std::to_string(i - 2)),
                  std::string(1, static_cast<char>(k)) + opened.store->GetString(key));
        }
    }

    const std::vector<std::vector<std::string>> lines = {
        {"--headless", "--autoplay", "--seconds", "60", "--seed", "7", "--data-dir", "/tmp/x"},
        {"--dump-prefs", "--data-dir", "/tmp/x"},
        {"--screenshot", "shot.png", "--frames", "30", "--window", "540x960", "--scene", "sandbox"},
        {"--headless", "--seconds", "0.5", "--content-dir", "content", "--no-ads", "--test-match", "-v"},
    };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string joined;
        for (const auto& arg : lines[n]) joined += (joined.empty() ? "" : std::string(1, '\0')) + arg;
        Write(corpus / "command_line" / ("line" + std::to_string(n)), joined);
    }
    std::cout << "fuzz seeds: " << files.size() << " content files, " << stores << " stores, " << lines.size()
              << " command lines\n";
    return 0;
}
