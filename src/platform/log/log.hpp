// Log: the engine's log, a thin layer over one spdlog logger named "driftwood".
//
// Messages use fmt-style formatting: Log::Warn("stack {} is full", name). A plain text with no arguments
// is written as is, braces included. Console output goes to stderr, because stdout carries the app's
// one-line JSON summary. The console level is settable (headless runs quiet it); capturing sinks added
// for tests see every level whatever the console shows.
#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string_view>
#include <utility>

namespace driftwood::platform {

enum class LogLevel { Debug, Info, Warn, Error, Off };

class Log {
  public:
    template <class... Args>
    static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().debug(fmt, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().info(fmt, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().warn(fmt, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().error(fmt, std::forward<Args>(args)...);
    }

    // Plain texts (a fixed text, or one built at run time) skip formatting.
    static void Debug(std::string_view text) { Logger().debug(text); }
    static void Info(std::string_view text) { Logger().info(text); }
    static void Warn(std::string_view text) { Logger().warn(text); }
    static void Error(std::string_view text) { Logger().error(text); }

    // The console's level; messages below it are not printed. Default: Info.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Extra sinks (the capturing sink of tests). The logger passes a message on when any sink wants it.
    static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

    // Mutes or restores the console without changing its level (tests that expect errors).
    static void SetConsoleMuted(bool muted);
    static bool ConsoleMuted();

    // The "driftwood" logger, made on first use with its stderr console sink.
    static spdlog::logger& Logger();

    static spdlog::level::level_enum ToSpdlog(LogLevel level);
    static LogLevel FromSpdlog(spdlog::level::level_enum level);
};

}  // namespace driftwood::platform
