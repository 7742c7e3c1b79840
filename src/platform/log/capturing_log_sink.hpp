// ScopedLogCapture: records what the game logs, so tests can check it.
//
// A ScopedLogCapture attaches a fresh sink to the "driftwood" logger for its lifetime and sees every
// level, Debug included, whatever the console level is. Captures may nest; each sees what was logged
// while it lived. Lines hold the message text only (no time or level prefix).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.hpp"

namespace driftwood::platform {

struct LogLine {
    LogLevel level;
    std::string message;
};

class CapturingLogSink;

class ScopedLogCapture {
  public:
    // echoToConsole = false keeps expected errors off the test's stderr while capturing.
    explicit ScopedLogCapture(bool echoToConsole = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when a line of exactly this level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    std::shared_ptr<CapturingLogSink> _sink;
    bool _wasMuted;
};

}  // namespace driftwood::platform
