// libFuzzer target: the command line. The input is the arguments, separated by NUL bytes (at most
// 32). Parsing must never crash or throw: it gives options, or an exit code with its message.
//
// scripts/fuzz runs it (CI: 45 s), seeded with command lines of the README.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = {"driftwood"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 33; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() && args.size() < 33) args.push_back(current);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto parsed = driftwood::app::ParseCommandLine(static_cast<int>(args.size()), argv.data());
    if (!parsed.exitCode) {
        const auto& o = parsed.options;
        // What a run accepts is what it can count and show.
        if (o.seconds > 100000000.0 || o.frames < 0 || o.windowWidth < 64 || o.windowHeight < 64)
            std::abort();
        if (o.headless && !o.screenshot.empty()) std::abort();
    } else if (*parsed.exitCode != 0 && *parsed.exitCode != 2) {
        std::abort();
    }
    return 0;
}
