// AnalyticsReporter: the in-memory record and the JSON-lines file.
#include "platform/services/analytics_reporter.hpp"

#include <system_error>
#include <utility>

#include "platform/log/log.hpp"

namespace driftwood::platform {

// Turns each reported event into a time-stamped record, keeps it in a bounded vector and, when a
// path was given, writes it as one line of a file. Both Report overloads go through Keep, which
// stores the record before handing it to Append, so a failing file costs no event in memory. The
// file is opened by the first event, and the first failure sets _fileFailed, which ends file
// output for the life of the object.
AnalyticsReporter::AnalyticsReporter(Clock clock, std::filesystem::path file)
    : _clock(std::move(clock)), _file(std::move(file)) {}

AnalyticsReporter::~AnalyticsReporter() = default;

void AnalyticsReporter::Report(std::string_view event) {
    Keep({_clock ? _clock() : 0.0, std::string(event), Json()});
}

void AnalyticsReporter::Report(std::string_view event, const Json& params) {
    Keep({_clock ? _clock() : 0.0, std::string(event), params});
}

// With 256 records held, the first 129 go and 127 stay, so the new one makes 128.
void AnalyticsReporter::Keep(AnalyticsEvent record) {
    // The older half goes at once, so dropping costs a move per event on average.
    if (_records.size() >= 2 * KeptRecords)
        _records.erase(_records.begin(), _records.end() - static_cast<std::ptrdiff_t>(KeptRecords - 1));
    _records.push_back(std::move(record));
    Append(_records.back());
}

std::vector<std::string> AnalyticsReporter::Events() const {
    std::vector<std::string> names;
    names.reserve(_records.size());
    for (const auto& record : _records) names.push_back(record.name);
    return names;
}

void AnalyticsReporter::Append(const AnalyticsEvent& record) {
    if (_file.empty() || _fileFailed) return;
    if (!_out.is_open()) {
        std::error_code ec;
        // ec is not examined: a directory that could not be made shows up as the open failing
        // below.
        if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
        _out.open(_file, std::ios::out | std::ios::app | std::ios::binary);
        if (!_out) {
            _fileFailed = true;
            Log::Warn("analytics: cannot append to {}; events are kept in memory only", _file.string());
            return;
        }
    }
    Json line;
    line["time"] = record.time;
    line["event"] = record.name;
    if (!record.params.is_null()) line["params"] = record.params;
    _out << ToCompactText(line) << '\n';
    _out.flush();
    if (!_out) {
        _fileFailed = true;
        Log::Warn("analytics: writing {} failed; events are kept in memory only", _file.string());
    }
}

}  // namespace driftwood::platform
