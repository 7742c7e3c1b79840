// WallClock.
#include "platform/services/wall_clock.hpp"

#include <ctime>

namespace driftwood::platform {

namespace {
// One per process: the clock is the outside world's, not a run's.
WallClock::Source& CurrentSource() {
    // Built on the first call, so a source set during another file's static initialisation is not
    // lost to a later construction of this object.
    static WallClock::Source source;
    return source;
}
}  // namespace

std::int64_t WallClock::SystemSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t WallClock::UnixSeconds() {
    const Source& source = CurrentSource();
    return source ? source() : SystemSeconds();
}

std::string WallClock::Stamp() {
    const std::time_t now = static_cast<std::time_t>(UnixSeconds());
    std::tm parts{};
    gmtime_r(&now, &parts);
    // A four-digit year gives 8 + 1 + 6 = 15 characters plus the terminating zero, well inside 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

void WallClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

}  // namespace driftwood::platform
