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
    if (content == nullptr || !content->HasFile(kFile)) return s;
    const platform::Content& c = *content;
    s.receiveInterval = c.GetFloatOr(kFile, "receiver.interval", s.receiveInterval);
    s.collectInterval = c.GetFloatOr(kFile, "collector.interval", s.collectInterval);
    s.detectionRange = c.GetFloatOr(kFile, "collector.detectionRange", s.detectionRange);
    s.trashVolumeRadius = c.GetFloatOr(kFile, "trashBin.volumeRadius", s.trashVolumeRadius);
    s.trashMaxScale = c.GetOr<glm::vec3>(kFile, "trashBin.maxScale", s.trashMaxScale);
    s.trashAnimationDuration = c.GetFloatOr(kFile, "trashBin.animationDuration", s.trashAnimationDuration);
    s.groundGoldVolumeRadius = c.GetFloatOr(kFile, "groundGold.volumeRadius", s.groundGoldVolumeRadius);
    return s;
}

}  // namespace driftwood::stacks
