// WallClock: the calendar time the game stamps into its save. Every read goes through here and
// never to std::time, so that a recording can note each answer and a replay give it back.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace driftwood::platform {

class WallClock {
  public:
    using Source = std::function<std::int64_t()>;

    // Seconds since 1970 (UTC), from the source set, else the system clock.
    static std::int64_t UnixSeconds();
    // "20270104-153000" (UTC) of UnixSeconds().
    static std::string Stamp();
    // An empty source gives the system clock back.
    static void SetSource(Source source);
    static std::int64_t SystemSeconds();
};

}  // namespace driftwood::platform
