// BattleCloudController: the clouds and the dotted road of the chapter map. Cloud i hangs over map
// raft i while it is not beaten; road segment i-1 leads to raft i and turns clear once the way up
// to it is beaten. Each time the map opens, the first raft not beaten has its cloud opened.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"
#include "platform/signals/subscription.hpp"

namespace driftwood::core {
struct ChapterStatus;
}
namespace driftwood::platform {
class Image;
}

namespace driftwood::battle {

class CloudController;

class BattleCloudController : public platform::Component {
  public:
    platform::SignalChannel* openBattleMapEvent = nullptr;
    std::vector<platform::Ref<CloudController>> clouds;
    // One segment per raft after the first; each segment is drawn as a row of dots.
    std::vector<std::vector<platform::Ref<platform::Image>>> roadPath;
    glm::vec4 pathActiveColor{1.0f, 0.95f, 0.8f, 1.0f};
    glm::vec4 pathClearColor{0.45f, 0.85f, 0.5f, 1.0f};
    const core::ChapterStatus* chapterStatus = nullptr;

    void Awake() override;
    void Start() override;
    // The map opened: clear the road up to the first open raft and open that raft's cloud.
    void OnMapOpened();

  private:
    bool Defeated(std::size_t raft) const;
    void ColourSegment(std::size_t segment, glm::vec4 colour);
    platform::Subscription _opened;
};

}  // namespace driftwood::battle
