// CrewController: the carrier part every crew character shares (the player and each bot):
// its saved record, carried stack, weapon, and whether it stands on the own raft.
//
// Contract:
// - Init binds the record (which must outlive this component: it lives in the world state) and
//   stores this component as the record's view; before Init, data is null.
// - TakeItem is how stations take goods from a character; only landed items are taken.
// - IsOnRaft follows the "RaftSpace" trigger volume, as seen by the character's own body.
#pragma once
#include <string>
#include <string_view>

#include "platform/objects/ref.hpp"
#include "stacks/bag_carrier.hpp"

namespace driftwood::core {
struct CrewData;
}
namespace driftwood::stacks {
class StackController;
class StackItem;
}  // namespace driftwood::stacks

namespace driftwood::characters {

class IInput;
class WeaponHolder;

class CrewController : public stacks::BagCarrier {
  public:
    static constexpr const char* kRaftSpaceTag = "RaftSpace";
    static constexpr const char* kSwordTemplate = "Sword";
    static constexpr const char* kShieldTemplate = "Shield";
    static constexpr const char* kHelmetTemplate = "Helmet";

    core::CrewData* data = nullptr;
    bool IsDeath = false;
    // A component implementing WeaponHolder; found among the children at Init when empty.
    platform::Ref<platform::Component> weaponController;

    void Init(core::CrewData& record, bool isOwner);

    bool IsOnRaft() const { return _isOnRaft; }
    // The IInput on this object (picked up by Init, or on first ask); null when there is none.
    IInput* Input() const;
    WeaponHolder* Weapon() const;

    // The last landed carried item of that type, taken out of the bag; null when none.
    stacks::StackItem* TakeItem(std::string_view type);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

  private:
    // Whether this character's own solid body overlaps `volume` now; calls from colliders of
    // carried children (items on the back) must not move the character on or off the raft.
    // Without a solid body the event itself decides (`entering`).
    bool BodyTouches(const platform::Collider& volume, bool entering) const;

    bool _isOnRaft = false;
    mutable platform::Ref<platform::Component> _input;
};

}  // namespace driftwood::characters
