// Reading the stations' designer values.
#include "stacks/station_settings.hpp"

#include <string_view>

#include "platform/content/content.hpp"

namespace driftwood::stacks {

namespace {
constexpr std::string_view kFile = "stations";
}

StationSettings StationSettings::Read(const platform::Content* content) {
    StationSettings s;
    // Both cases return the values built into the struct; the null test comes first because the
    // file check needs the object.
    if (content == nullptr || !content->RequireFile(kFile)) return s;
    const platform::Content& c = *content;
    using platform::Above;
    using platform::Between;
    // Each read falls back to the value already in `s`, so a key left out keeps its built-in
    // value. The two intervals must stay above zero, hence the lower bound of 0.001.
    s.receiveInterval = c.GetFloatOr(kFile, "receiver.interval", s.receiveInterval, Between(0.001, 60));
    s.collectInterval = c.GetFloatOr(kFile, "collector.interval", s.collectInterval, Between(0.001, 60));
    s.detectionRange = c.GetFloatOr(kFile, "collector.detectionRange", s.detectionRange, Between(0.01, 100));
    s.trashVolumeRadius =
        c.GetFloatOr(kFile, "trashBin.volumeRadius", s.trashVolumeRadius, Between(0.01, 100));
    s.trashMaxScale = c.GetOr<glm::vec3>(kFile, "trashBin.maxScale", s.trashMaxScale, Above(0));
    // Unlike the intervals, a duration of 0 is within range.
    s.trashAnimationDuration =
        c.GetFloatOr(kFile, "trashBin.animationDuration", s.trashAnimationDuration, Between(0, 60));
    s.groundGoldVolumeRadius =
        c.GetFloatOr(kFile, "groundGold.volumeRadius", s.groundGoldVolumeRadius, Between(0.01, 100));
    return s;
}

}  // namespace driftwood::stacks
