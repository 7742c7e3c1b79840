// ScopedLogCapture and the spdlog sink behind it.
#include "platform/log/capturing_log_sink.hpp"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

#include "platform/log/log_sinks.hpp"

namespace driftwood::platform {

// Collects log messages in memory for as long as a ScopedLogCapture lives. The capture registers
// this sink on construction and removes it on destruction; its queries work on copies of the
// stored lines, so logging from other threads can go on meanwhile. The base class mutex guards the
// list.
class CapturingLogSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<LogLine> Lines();
    void Clear();

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

  private:
    std::vector<LogLine> _lines;
};

std::vector<LogLine> CapturingLogSink::Lines() {
    std::lock_guard lock(mutex_);
    return _lines;
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    _lines.clear();
}

// The base sink already holds mutex_ when it calls this, so locking it here again would deadlock.
// The payload is only a view into the message, hence the copy into a string.
void CapturingLogSink::sink_it_(const spdlog::details::log_msg& msg) {
    _lines.push_back({detail::FromSpdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
}

ScopedLogCapture::ScopedLogCapture(bool echoToConsole)
    : _sink(std::make_shared<CapturingLogSink>()), _wasMuted(Log::ConsoleMuted()) {
    _sink->set_level(spdlog::level::trace);
    // Echoing leaves the console as it was; it does not unmute one already muted.
    if (!echoToConsole) Log::SetConsoleMuted(true);
    detail::AddLogSink(_sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    detail::RemoveLogSink(_sink);
    // Puts back the state read before muting, so nested captures restore correctly when they end
    // in reverse order.
    Log::SetConsoleMuted(_wasMuted);
}

std::vector<LogLine> ScopedLogCapture::Lines() const {
    return _sink->Lines();
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view text) const {
    const auto lines = _sink->Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        // The level must match exactly and the search is case-sensitive; an empty text matches any
        // line of that level.
        return line.level == level && line.message.find(text) != std::string::npos;
    });
}

std::size_t ScopedLogCapture::Count(LogLevel level) const {
    const auto lines = _sink->Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) { return line.level == level; }));
}

void ScopedLogCapture::Clear() {
    _sink->Clear();
}

}  // namespace driftwood::platform
