// Log: the shared logger, its console sink and the level bookkeeping.
#include "platform/log/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log_sinks.hpp"

namespace driftwood::platform {
namespace {

// Keeps one logger with a stderr console sink and a list of extra sinks, and sends each message
// through it. Formatted messages go through Format, which builds the text only when the level is
// wanted and hands it to Write; plain texts reach Write directly. Changes to the console level,
// the mute flag or the sink list all end in Apply, which works out the logger's threshold again.
struct LogState {
    std::shared_ptr<spdlog::sinks::sink> console;
    std::vector<std::shared_ptr<spdlog::sinks::sink>> extra;
    std::shared_ptr<spdlog::logger> logger;
    LogLevel consoleLevel = LogLevel::Info;
    bool muted = false;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger = std::make_shared<spdlog::logger>("driftwood", console);
        logger->flush_on(spdlog::level::warn);
        Apply();
    }

    // The logger filters before the sinks, so it lets through the lowest level any sink wants;
    // each sink then keeps only what it asked for.
    void Apply() {
        // Muting overrides the level only here; consoleLevel keeps its value, so unmuting brings
        // the old level back.
        const auto consoleSpd = muted ? spdlog::level::off : detail::ToSpdlog(consoleLevel);
        console->set_level(consoleSpd);
        auto lowest = consoleSpd;
        // Lower spdlog levels are more verbose, so min picks the most demanding sink. With the
        // console at Warn and one extra sink at debug, the logger passes debug and the console
        // still drops anything below warn. Muted with no extra sinks, the result is off and
        // Enabled is false for Debug to Error.
        for (const auto& sink : extra) lowest = std::min(lowest, sink->level());
        logger->set_level(lowest);
    }

    void RebuildSinks() {
        auto& sinks = logger->sinks();
        sinks.clear();
        sinks.push_back(console);
        sinks.insert(sinks.end(), extra.begin(), extra.end());
        // The threshold depends on the list: a removed sink may have been the one holding it down.
        Apply();
    }
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation still finds a ready
    // logger.
    static LogState state;
    return state;
}

}  // namespace

bool Log::Enabled(LogLevel level) {
    return State().logger->should_log(detail::ToSpdlog(level));
}

void Log::Write(LogLevel level, std::string_view text) {
    // This overload takes the text as it is, so braces that came in through a formatted argument
    // are not parsed a second time.
    State().logger->log(detail::ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
    if (!Enabled(level)) return;
    const std::string text = fmt::vformat(format, args);
    Write(level, text);
}

void Log::SetLevel(LogLevel level) {
    auto& state = State();
    state.consoleLevel = level;
    state.Apply();
}

LogLevel Log::Level() {
    return State().consoleLevel;
}

void detail::AddLogSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    if (!sink) return;
    auto& state = State();
    state.extra.push_back(std::move(sink));
    state.RebuildSinks();
}

void detail::RemoveLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    auto& state = State();
    // Compares pointers, so the caller must pass the same sink it added; an unknown one leaves the
    // list as it was.
    std::erase(state.extra, sink);
    state.RebuildSinks();
}

void Log::SetConsoleMuted(bool muted) {
    auto& state = State();
    state.muted = muted;
    state.Apply();
}

bool Log::ConsoleMuted() {
    return State().muted;
}

spdlog::level::level_enum detail::ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

// Several spdlog levels fold into one, so the mapping does not round-trip: critical becomes Error,
// which ToSpdlog turns into err.
LogLevel detail::FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug:
            return LogLevel::Debug;
        case spdlog::level::info:
            return LogLevel::Info;
        case spdlog::level::warn:
            return LogLevel::Warn;
        case spdlog::level::err:
        case spdlog::level::critical:
            return LogLevel::Error;
        default:
            return LogLevel::Off;
    }
}

}  // namespace driftwood::platform
