// StationSettings: the designer values of the generic transfer stations, the trash bin and
// the ground gold pile, read from content/stations.json. Without content (tests) the built-in
// values below come back.
#pragma once
#include <glm/vec3.hpp>

namespace driftwood::platform {
class Content;
}

namespace driftwood::stacks {

struct StationSettings {
    float receiveInterval = 0.2f;
    float collectInterval = 0.1f;
    float detectionRange = 2.0f;

    float trashVolumeRadius = 1.0f;
    glm::vec3 trashMaxScale{1.2f, 0.85f, 1.2f};
    float trashAnimationDuration = 0.1f;

    float groundGoldVolumeRadius = 1.6f;

    static StationSettings Read(const platform::Content* content);
};

}  // namespace driftwood::stacks
