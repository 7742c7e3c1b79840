// Log: the engine's log. One logger named "driftwood"; spdlog stays inside log.cpp.
//
// Messages use fmt-style formatting: Log::Warn("stack {} is full", name). A plain text with no arguments
// is written as is, braces included. Console output goes to stderr, because stdout carries the app's
// one-line JSON summary. The console level is settable (headless runs quiet it); capture sinks added
// for tests see every level whatever the console shows. A message nobody wants is never formatted.
#pragma once

#include <fmt/core.h>

#include <string_view>

namespace driftwood::platform {

enum class LogLevel { Debug, Info, Warn, Error, Off };

class Log {
  public:
    template <class... Args>
    static void Debug(fmt::format_string<Args...> fmt, Args&&... args) {
        Format(LogLevel::Debug, fmt, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> fmt, Args&&... args) {
        Format(LogLevel::Info, fmt, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> fmt, Args&&... args) {
        Format(LogLevel::Warn, fmt, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> fmt, Args&&... args) {
        Format(LogLevel::Error, fmt, fmt::make_format_args(args...));
    }

    // Plain texts (a fixed text, or one built at run time) skip formatting.
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warn(std::string_view text) { Write(LogLevel::Warn, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // True when the console or a capture wants messages of this level.
    static bool Enabled(LogLevel level);
    static void Write(LogLevel level, std::string_view text);

    // The console's level; messages below it are not printed. Default: Info.
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Mutes or restores the console without changing its level (tests that expect errors).
    static void SetConsoleMuted(bool muted);
    static bool ConsoleMuted();

  private:
    static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace driftwood::platform
