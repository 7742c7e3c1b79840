// Log: the shared logger, its console sink and the level bookkeeping.
#include "platform/log/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <vector>

namespace driftwood::platform {
namespace {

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
        const auto consoleSpd = muted ? spdlog::level::off : Log::ToSpdlog(consoleLevel);
        console->set_level(consoleSpd);
        auto lowest = consoleSpd;
        for (const auto& sink : extra) lowest = std::min(lowest, sink->level());
        logger->set_level(lowest);
    }

    void RebuildSinks() {
        auto& sinks = logger->sinks();
        sinks.clear();
        sinks.push_back(console);
        sinks.insert(sinks.end(), extra.begin(), extra.end());
        Apply();
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

spdlog::logger& Log::Logger() {
    return *State().logger;
}

void Log::SetLevel(LogLevel level) {
    auto& state = State();
    state.consoleLevel = level;
    state.Apply();
}

LogLevel Log::Level() {
    return State().consoleLevel;
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    if (!sink) return;
    auto& state = State();
    state.extra.push_back(std::move(sink));
    state.RebuildSinks();
}

void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    auto& state = State();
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

spdlog::level::level_enum Log::ToSpdlog(LogLevel level) {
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

LogLevel Log::FromSpdlog(spdlog::level::level_enum level) {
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
