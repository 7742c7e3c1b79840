// Command line parsing with CLI11.
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace driftwood::app {

namespace {

// The headless loop counts frames of 1/60 s, and game time keeps whole frames apart far beyond this.
constexpr long MaxSeconds = 100000000;

// The limit in the text comes from MaxSeconds, the same constant the range check uses, so the
// refusal message cannot disagree with what is accepted.
std::string SecondsExpected() {
    return "a decimal number of seconds from 0 to " + std::to_string(MaxSeconds);
}

// Plain decimal digits with at most one point ("12", "0.5", "7."): no sign, exponent, hex, "nan"
// or "inf", so that what is accepted reads the same to a person as to the program.
// strtod, not from_chars: the browser build's standard library has no floating-point from_chars.
std::optional<double> ParseDecimal(std::string_view text) {
    // Only the first point splits the text. In "1.2.3" the fraction is "2.3", whose second point
    // then fails the digit test.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // all_of is true for an empty range, so "7." and ".5" pass with one side empty. That is why
    // the empty text and a lone "." need the separate test below.
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!digits(whole) || !digits(fraction)) return std::nullopt;
    // strtod reads up to a terminating zero, which a string_view does not promise; the copy
    // supplies one.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would refuse a
    // good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // The end test requires the whole text to be consumed. Under a locale with a decimal comma
    // strtod would stop at the point, and "0.5" is then refused instead of being read as 0.
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Accepts the text only if from_chars consumes all of it: "", "12x", "+5", " 5" and a value too
// large for T give nullopt. A minus sign is refused for an unsigned T but accepted for int, so
// callers that parse an int must check its range themselves.
template <class T>
std::optional<T> ParseWholeNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "540x960": two whole numbers and an x, nothing else.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    // For "540x960" the x is at 3, which leaves "540" and "960". A second x stays in the height
    // part and makes its parse fail.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    const auto w = ParseWholeNumber<int>(text.substr(0, x));
    const auto h = ParseWholeNumber<int>(text.substr(x + 1));
    // Both sides are checked before either output is written, so a refused size leaves the
    // caller's width and height as they were. These bounds are repeated in the --window refusal
    // text; change them together.
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) return false;
    width = *w;
    height = *h;
    return true;
}

}  // namespace

// A variable that is set but empty counts as unset. With neither variable usable, the folder is
// driftwood-data under the current directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "driftwood";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "driftwood";
    return std::filesystem::current_path() / "driftwood-data";
}

// Works in three steps: CLI11 fills the flags and raw texts, each text is checked and converted
// into Options, then combinations are checked. An empty exitCode means the run may go on; after a
// refusal the options may be only partly filled, so callers test exitCode first.
ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Driftwood: run a raft at sea with one finger."};
    cli.add_flag("--headless", o.headless, "Run without a window, as fast as the CPU allows");
    // Numbers are read as text and checked here, so every bad value gets one short message.
    std::string seconds;
    cli.add_option("--seconds", seconds,
                   "Game seconds to run (a decimal number, 0 to " + std::to_string(MaxSeconds) +
                       "; 0 loads, saves and stops), then save and end (headless: and print a summary); "
                       "without it the run goes on until it is closed or interrupted");
    cli.add_flag("--autoplay", o.autoplay, "Let the autopilot play");
    std::string seed;
    cli.add_option("--seed", seed, "Seed of the random generator (a whole number, 0 or more)");
    // Optional, so that an absent option (use the default folder) differs from an empty one
    // (refused).
    std::optional<std::string> dataDir;
    cli.add_option("--data-dir", dataDir, "Where the game saves (default: $XDG_DATA_HOME/driftwood)");
    std::string contentDir;
    cli.add_option("--content-dir", contentDir, "The game's content folder (default: beside the executable)");
    cli.add_option("--scene", o.scene, "Scene to start in (raft, sandbox, login)");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Render --frames frames, write this PNG and exit");
    std::string frames;
    cli.add_option("--frames", frames, "Frames to render before the screenshot");
    std::string window;
    cli.add_option("--window", window, "Window size as WxH (default 540x960)");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print the saved store of --data-dir as JSON and exit");
    cli.add_flag("--no-ads", o.noAds, "Run with no advertisement at all");
    cli.add_option("--ab-sample", o.abSample,
                   "Play this A/B sample (control, battle, upgrade) whatever was drawn");
    cli.add_flag("--test-match", o.testMatch,
                 "Play 1v1 matches with the test score buttons instead of the duel");
    cli.add_flag("-v,--verbose", o.verbose, "Log more");
    std::string record, replay;
    cli.add_option("--record", record, "Record the run into this file (window or headless)");
    cli.add_option("--replay", replay, "Play a recording back (with --headless: as fast as it goes)");
    cli.add_flag("--no-record", o.noRecord, "The window keeps no recording of the run");
    cli.add_flag("--replay-any-build", o.replayAnyBuild,
                 "Replay a recording of another build or content, up to where it differs");
    std::string textSize;
    cli.add_option("--text-size", textSize, "Text size in percent (100, 125, 150), saved like the setting");
    cli.add_flag("--reduced-motion", o.reducedMotion,
                 "Less motion (camera cuts, calmer sea), saved like the setting");
    cli.add_flag("--left-handed", o.leftHanded, "Corner buttons on the other side, saved like the setting");
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would be reported as an error with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        result.exitCode = cli.exit(e);
        return result;
    } catch (const CLI::ParseError& e) {
        // One line and the exit code of every other refusal, not CLI11's own codes.
        std::string what = e.what();
        std::replace(what.begin(), what.end(), '\n', ' ');
        std::cerr << "driftwood: " << what << " (see --help)\n";
        result.exitCode = 2;
        return result;
    }
    // Prints the message, stores exit code 2 in the shared result and returns a copy of it, so
    // "return refuse(...)" is the whole refusal.
    auto refuse = [&](const char* option, const char* expected, const std::string& got) {
        std::cerr << "driftwood: " << option << ": expected " << expected << ", got '" << got << "'\n";
        result.exitCode = 2;
        return result;
    };
    // count() tells a missing option from one with an empty value. Without the option, o.seconds
    // keeps its negative default, which means no time limit.
    if (cli.count("--seconds")) {
        const auto value = ParseDecimal(seconds);
        // ParseDecimal admits no sign, so only the upper bound is left to test; MaxSeconds itself
        // is accepted.
        if (!value || *value > MaxSeconds) return refuse("--seconds", SecondsExpected().c_str(), seconds);
        o.seconds = *value;
    }
    if (cli.count("--seed")) {
        const auto value = ParseWholeNumber<std::uint64_t>(seed);
        if (!value) return refuse("--seed", "a whole number, 0 or more", seed);
        o.seed = *value;
    }
    if (cli.count("--frames")) {
        const auto value = ParseWholeNumber<int>(frames);
        // The lower bound catches "0" and negatives such as "-5", which the int parse lets
        // through. It also keeps 0 free to mean "not given" further down.
        if (!value || *value < 1) return refuse("--frames", "a whole number of frames, 1 or more", frames);
        o.frames = *value;
    }
    if (cli.count("--text-size")) {
        const auto value = ParseWholeNumber<int>(textSize);
        if (!value || (*value != 100 && *value != 125 && *value != 150))
            return refuse("--text-size", "100, 125 or 150", textSize);
        o.textSize = *value;
    }
    if (dataDir && dataDir->empty()) return refuse("--data-dir", "a folder", *dataDir);
    o.dataDir = dataDir ? std::filesystem::path(*dataDir) : DefaultDataDir();
    // An empty value must be refused here, because the next test would treat it as not given and
    // leave o.contentDir unset.
    if (cli.count("--content-dir") && contentDir.empty())
        return refuse("--content-dir", "a folder", contentDir);
    if (!contentDir.empty()) o.contentDir = std::filesystem::path(contentDir);
    if (cli.count("--screenshot") && screenshot.empty())
        return refuse("--screenshot", "a file name", screenshot);
    o.screenshot = screenshot;
    // ParseWindowSize writes straight into the options when it succeeds; without --window it is
    // not called and the default size stands.
    if (cli.count("--window") && !ParseWindowSize(window, o.windowWidth, o.windowHeight))
        return refuse("--window", "a size like 540x960 (64 to 8192 each way)", window);
    // A screenshot without --frames is taken after 60 frames. This has to follow the --frames
    // parsing above.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    o.dataDirGiven = dataDir.has_value();
    if (cli.count("--record") && record.empty()) return refuse("--record", "a file name", record);
    if (cli.count("--replay") && replay.empty()) return refuse("--replay", "a file name", replay);
    if (!record.empty() && !replay.empty()) return refuse("--record", "no --replay beside it", record);
    o.record = record;
    o.replay = replay;
    // Options that would be ignored are refused, so nobody waits for a picture that never comes.
    auto conflict = [&](const char* option, const char* why) {
        std::cerr << "driftwood: " << option << ": " << why << "\n";
        result.exitCode = 2;
        return result;
    };
    // The test is on count(), not on values: "--window 540x960" equals the default and could not
    // be noticed otherwise.
    if (o.headless) {
        for (const char* windowOnly : {"--screenshot", "--frames", "--window"})
            if (cli.count(windowOnly))
                return conflict(windowOnly, "does nothing with --headless (it needs the window)");
    }
    if (!o.replay.empty())
        for (const char* choice : {"--text-size", "--reduced-motion", "--left-handed"})
            if (cli.count(choice))
                return conflict(choice, "does nothing with --replay (the recording holds its settings)");
    // With --headless, --frames has already been refused above with the message about the window,
    // so this covers windowed runs only.
    if (cli.count("--frames") && o.screenshot.empty())
        return conflict("--frames", "does nothing without --screenshot");
    return result;
}

}  // namespace driftwood::app
