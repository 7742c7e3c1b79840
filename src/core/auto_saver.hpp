// AutoSaver: saves the world every 10 seconds of game time while anything saved has changed, so a
// crash or a kill loses at most the last 10 seconds of play. While saves fail it retries at the same
// pace (the store keeps the changes). The raft scene puts it beside the scene root.
#pragma once

#include "platform/objects/component.hpp"

namespace driftwood::platform {
class Routine;
}  // namespace driftwood::platform

namespace driftwood::core {

class DataManager;

class AutoSaver : public platform::Component {
  public:
    static constexpr double Interval = 10.0;

    DataManager* dataManager = nullptr;

    void Start() override;
    // Saves handed to the store so far.
    int saveCount() const { return _saveCount; }

  private:
    platform::Routine AutoSaveProgress();
    int _saveCount = 0;
};

}  // namespace driftwood::core
