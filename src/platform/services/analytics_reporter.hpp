// AnalyticsReporter: where the game reports named events.
//
// The newest events are kept in memory, in order, for tests and tools: at least KeptRecords of them,
// at most twice that (a run of hours reports without end, and the file is the whole record). Given a
// file, each event is also appended to it as one JSON line, {"time":<game seconds>,"event":"<name>"}, with a
// third member "params" for events that carry parameters; each line is flushed as it is written. Game time
// comes from the clock given at construction, because time belongs to the engine. A file that cannot be
// written is reported once in the log; events are then kept in memory only.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/json.hpp"

namespace driftwood::platform {

struct AnalyticsEvent {
    double time = 0;
    std::string name;
    Json params;  // null for an event without parameters
};

class AnalyticsReporter {
  public:
    using Clock = std::function<double()>;

    // An empty file path keeps events in memory only; a missing clock reads as time 0.
    explicit AnalyticsReporter(Clock clock = {}, std::filesystem::path file = {});
    virtual ~AnalyticsReporter();
    AnalyticsReporter(const AnalyticsReporter&) = delete;
    AnalyticsReporter& operator=(const AnalyticsReporter&) = delete;

    virtual void Report(std::string_view event);
    // params: an object whose members are written in their order.
    virtual void Report(std::string_view event, const Json& params);
    // The name the game's components call.
    void ReportEvent(std::string_view event) { Report(event); }

    // How many of the newest events memory keeps at least.
    static constexpr std::size_t KeptRecords = 128;

    // Names of the kept events in the order they were reported.
    std::vector<std::string> Events() const;
    const std::vector<AnalyticsEvent>& Records() const { return _records; }
    void Clear() { _records.clear(); }

    const std::filesystem::path& File() const { return _file; }

  private:
    void Keep(AnalyticsEvent record);
    void Append(const AnalyticsEvent& record);

    Clock _clock;
    std::filesystem::path _file;
    std::ofstream _out;
    bool _fileFailed = false;
    std::vector<AnalyticsEvent> _records;
};

}  // namespace driftwood::platform
