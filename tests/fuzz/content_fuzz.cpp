// libFuzzer target: the content loader, the content schema and every settings reader, on any text in
// place of one file.
//
// The first byte picks which of the game's content files (languages included, as "lang/<code>") the
// rest replaces; the other files are the shipped ones. Loading and checking must never crash or
// throw, whatever the text: a bad file is an error in Content::Errors(), nothing else.
//
// scripts/fuzz runs it (CI: 45 s), seeded with the shipped files by fuzz_seeds.cpp.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/content/content.hpp"
#include "platform/log/log.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/content_check.hpp"

namespace {

using namespace driftwood;

// The shipped files, read once: stem -> text.
const std::map<std::string, std::string>& Shipped() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> read;
        const auto root = platform::Content::DefaultDirectory();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const auto relative = entry.path().lexically_relative(root);
            read.emplace((relative.parent_path() / relative.stem()).generic_string(), text.str());
        }
        return read;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetLevel(platform::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const auto& files = Shipped();
    if (size == 0 || files.empty()) return 0;
    auto replaced = files.begin();
    std::advance(replaced, data[0] % files.size());
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    platform::SignalRegistry signals;
    platform::Content content(&signals);
    for (const auto& [stem, shipped] : files)
        content.LoadText(stem, stem == replaced->first ? text : shipped);
    scenes::CheckContent(content);
    return 0;
}
