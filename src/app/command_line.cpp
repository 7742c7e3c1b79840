// Command line parsing with CLI11.
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

namespace driftwood::app {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "driftwood";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "driftwood";
    return std::filesystem::current_path() / "driftwood-data";
}

ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Driftwood: run a raft at sea with one finger."};
    cli.add_flag("--headless", o.headless, "Run without a window, as fast as the CPU allows");
    cli.add_option("--seconds", o.seconds, "Headless: game seconds to run, then save and print a summary")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", o.autoplay, "Let the autopilot play");
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Where the game saves (default: $XDG_DATA_HOME/driftwood)");
    cli.add_option("--scene", o.scene, "Scene to start in (raft, sandbox, login)");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Render --frames frames, write this PNG and exit");
    cli.add_option("--frames", o.frames, "Frames to render before the screenshot")
        ->check(CLI::PositiveNumber);
    std::string window;
    cli.add_option("--window", window, "Window size as WxH (default 540x960)");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print the saved store of --data-dir as JSON and exit");
    cli.add_flag("--no-ads", o.noAds, "Run with no advertisement at all");
    cli.add_flag("--test-match", o.testMatch,
                 "Play 1v1 matches with the test score buttons instead of the duel");
    cli.add_flag("-v,--verbose", o.verbose, "Log more");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        result.exitCode = cli.exit(e);
        return result;
    }
    o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    o.screenshot = screenshot;
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(window);
        if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192) {
            std::cerr << "--window: expected a size like 540x960, got '" << window << "'\n";
            result.exitCode = 2;
            return result;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    return result;
}

}  // namespace driftwood::app
