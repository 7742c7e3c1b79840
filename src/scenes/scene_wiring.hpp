// SceneWiring: the references an editor would drag into a scene's fields, for the components that
// templates build. RegisterScenes makes one per engine and every scene builder and template
// registration of that catalog shares it (SceneSettings carries it): the publisher facade of the
// run, and what a scene builds once and its buildings use (set by that scene before its world
// wakes). A template copies what it needs into the fields of what it builds; no component looks
// for its collaborators itself.
#pragma once

#include <memory>

// Whole, not declared: World() tests a Ref<GameObject>, which needs the type (the browser build,
// which compiles file by file, failed without it).
#include "platform/objects/game_object.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::core {
class DataManager;
}
namespace driftwood::publisher {
class VKManager;
}
namespace driftwood::battle {
class BattleFlow;
}
namespace driftwood::economy {
class ClaimMoneyPanel;
class RewardedPanel;
}  // namespace driftwood::economy
namespace driftwood::stacks {
class TrashBinController;
}
namespace driftwood::frontend {
class Match;
class UserManager;
}  // namespace driftwood::frontend

namespace driftwood::scenes {

struct SceneWiring {
    platform::Ref<publisher::VKManager> facade;
    // The front end's profile manager: made by the first front-end scene, kept for the run.
    platform::Ref<frontend::UserManager> userManager;
    // The 1v1 match the lobby's matchmaking made, for the match scene and the lobby after it.
    platform::Ref<frontend::Match> match;
    // The raft scene's: the store's claim panel, the rewarded unlock's offer (made by the first
    // point that shows it, then shared), the bin the bots empty their bags into.
    platform::Ref<economy::ClaimMoneyPanel> claimMoneyPanel;
    std::shared_ptr<platform::Ref<economy::RewardedPanel>> rewardedPanel =
        std::make_shared<platform::Ref<economy::RewardedPanel>>();
    platform::Ref<stacks::TrashBinController> trashBin;
    // The raft scene's world state (owned by its scene root, so read through World) and battles.
    platform::Ref<platform::GameObject> raftRoot;
    core::DataManager* raftWorld = nullptr;
    platform::Ref<battle::BattleFlow> battleFlow;

    core::DataManager* World() const { return raftRoot ? raftWorld : nullptr; }
};

}  // namespace driftwood::scenes
