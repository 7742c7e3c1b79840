// EnemyInfoHandler: one raft on the chapter map ("Raft/DummyRaft"). Shows the raft's info panel
// and its cross once beaten; a tap on it (StartBattle) plays the selection circle and launches
// the battle against it. Raft 4 is the bonus raft, attacked only after a rewarded advertisement.
//
// Contract: BattleMapController creates it under its map spawn point, sets index, map and the
// close channel, then calls SetInfo whenever the chapter or the crew changes.
#pragma once

#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/channel.hpp"

namespace driftwood::platform {
class Canvas;
class Image;
}  // namespace driftwood::platform

namespace driftwood::battle {

class BattleMapController;
class IEnemyInfoPanel;

class EnemyInfoHandler : public platform::Component {
  public:
    static constexpr int RewardedIndex = 4;

    // The panel filled by SetInfo: the InfoPanel, or the sample's panel for players in the sample.
    platform::Ref<platform::Component> defaultInfoPanel;
    platform::Ref<platform::Component> sampleInfoPanel;
    platform::Ref<platform::GameObject> crossObject;
    platform::Ref<platform::GameObject> oldVersionCross;
    platform::Ref<platform::GameObject> abVersionCross;
    platform::Ref<platform::GameObject> oldVersionCheckCanvas;
    platform::Ref<platform::GameObject> abVersionCheckCanvas;
    platform::SignalChannel* closeBattleMapEvent = nullptr;
    float animationDuration = 0.3f;
    platform::Ref<platform::Image> circleImage;
    int index = 0;
    BattleMapController* map = nullptr;

    bool rewarded() const { return index == RewardedIndex; }
    bool defeated() const;

    void SetInfo();
    // The tap: nothing for a beaten raft or while another raft is being launched; the bonus raft
    // asks for its advertisement first.
    void StartBattle();

  private:
    void Launch();
    IEnemyInfoPanel* Panel() const;
    IEnemyInfoPanel* OtherPanel() const;
};

}  // namespace driftwood::battle
