// WeaponController: a fighter's equipment. It knows the equipment level, shows the matching
// models (sword, shield, helmet) at their attachment points, and derives the fighter's damage and
// health from base values, the level and the upgrade levels bought in the upgrade panel.
//
// Contract:
// - Init(record, templates) keeps the record (owned by the world state or an enemy record) and
//   rebuilds models and stats from it. Stats are computed only there and at the end of an equip: a
//   later upgrade takes effect at the fighter's next computation.
// - The workshop's level tempers what a fighter wears: the bonus of its level in the workshop's
//   damage list is added to a sword's damage, the one in its health list to a shield's health. A
//   new level applies at once (the pool grows and the fighter gains the difference); enemies have
//   no workshop (lists left empty).
// - EquipWeapon sets the record's type at once, pulls the box to the fighter over one second, then
//   destroys it and rebuilds the models and stats.
#pragma once

#include <string>

#include "characters/weapon_holder.hpp"
#include "core/weapon_data.hpp"
#include "platform/objects/component.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/refs.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/subscription.hpp"
#include "platform/tweens/tween.hpp"

namespace driftwood::platform {
class GameObject;
}
namespace driftwood::stacks {
class StackItem;
}

namespace driftwood::economy {

class WeaponController : public platform::Component, public characters::WeaponHolder {
  public:
    static constexpr float kEquipSeconds = 1.0f;
    static constexpr int kSwordDamage = 10;
    static constexpr int kShieldHealth = 20;
    static constexpr int kHelmetHealth = 50;

    core::WeaponData* data = nullptr;
    platform::IntRef baseDamage = platform::IntRef::Constant(10);
    platform::IntRef damage;
    platform::IntRef baseHealth = platform::IntRef::Constant(100);
    platform::IntRef healthPool;
    platform::IntRef health;
    const platform::IntList* swordUpgradeList = nullptr;
    const platform::IntList* shieldUpgradeList = nullptr;
    const platform::IntList* helmetUpgradeList = nullptr;
    platform::IntRef swordUpgradeIndex;
    platform::IntRef shieldUpgradeIndex;
    platform::IntRef helmetUpgradeIndex;
    const platform::IntList* workshopDamageBonusList = nullptr;
    const platform::IntList* workshopHealthBonusList = nullptr;
    platform::SharedInt* workshopLevel = nullptr;
    platform::Ref<platform::GameObject> swordParent;
    platform::Ref<platform::GameObject> shieldParent;
    platform::Ref<platform::GameObject> helmetParent;

    // What the stats become for `type` from the base values and the three bonuses. A sword alone
    // leaves the health as it was; `health` then reads the base health.
    struct Stats {
        int damage = 0;
        int health = 0;
    };
    static Stats StatsFor(core::WeaponType type, int baseDamage, int baseHealth, int swordBonus,
                          int shieldBonus, int helmetBonus);
    // Entry `index` of `list`, the last entry past its end, 0 for no list.
    static int Bonus(const platform::IntList* list, const platform::IntRef& index);

    void Init(core::WeaponData& record, const std::string& swordTemplate, const std::string& shieldTemplate,
              const std::string& helmetTemplate) override;
    void EquipWeapon(stacks::StackItem* weapon, core::WeaponType type);

    platform::GameObject* SwordObject() const { return _swordObject.Get(); }
    platform::GameObject* ShieldObject() const { return _shieldObject.Get(); }
    platform::GameObject* HelmetObject() const { return _helmetObject.Get(); }

    void OnDestroy() override;

  private:
    void InstantiateWeapon();
    // Damage, health pool and health from the level, the upgrades and the workshop's temper.
    void SetStats();
    void ListenToWorkshop();
    platform::GameObject* Make(const std::string& name, const platform::Ref<platform::GameObject>& parent);

    std::string _swordTemplate;
    std::string _shieldTemplate;
    std::string _helmetTemplate;
    platform::Ref<platform::GameObject> _swordObject;
    platform::Ref<platform::GameObject> _shieldObject;
    platform::Ref<platform::GameObject> _helmetObject;
    platform::Tween _equip;
    platform::Subscription _workshopChanged;
};

}  // namespace driftwood::economy
