// A fighter's equipment: models and stats by level, and the one-second equip pull.
#include "economy/weapon_controller.hpp"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/tweens/tweens.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::economy {

using namespace platform;

// Keeps a pointer to the record rather than a copy, so the record must outlive this component. The
// template names are stored before InstantiateWeapon runs because it builds the models from them.
void WeaponController::Init(core::WeaponData& record, const std::string& swordTemplate,
                            const std::string& shieldTemplate, const std::string& helmetTemplate) {
    data = &record;
    _swordTemplate = swordTemplate;
    _shieldTemplate = shieldTemplate;
    _helmetTemplate = helmetTemplate;
    InstantiateWeapon();
}

// Looks up the bonus for an upgrade level, with the index clamped to the list. With bonuses 0, 5,
// 10, index 1 gives 5, index 7 gives 10 and index -1 gives 0. A null or empty list also gives 0,
// so a fighter can go without upgrade lists.
int WeaponController::Bonus(const IntList* list, const IntRef& index) {
    if (!list || list->Empty()) return 0;
    // A level past the list (a shorter list than the panel's prices) keeps the last bonus.
    const int last = static_cast<int>(list->Count()) - 1;
    return (*list)[static_cast<std::size_t>(std::clamp(index.Value(), 0, last))];
}

GameObject* WeaponController::Make(const std::string& name, const Ref<GameObject>& parent) {
    GameObject* at = parent ? parent.Get() : &gameObject();
    return engine().Instantiate(name, &at->transform());
}

// Rebuilds from the record instead of adjusting what is there, so it can run repeatedly without
// bonuses adding up. Where it sets health, it sets it to the full pool, so a rebuild also heals.
void WeaponController::InstantiateWeapon() {
    // Old models go before the type is looked at. A type that uses fewer pieces therefore leaves
    // the other references empty.
    for (Ref<GameObject>* model : {&_swordObject, &_shieldObject, &_helmetObject}) {
        if (GameObject* old = model->Get()) engine().Destroy(old);
        model->Reset();
    }
    if (!data) return;
    const int sword = Bonus(swordUpgradeList, swordUpgradeIndex);
    const int shield = Bonus(shieldUpgradeList, shieldUpgradeIndex);
    const int helmet = Bonus(helmetUpgradeList, helmetUpgradeIndex);
    switch (data->type) {
        case core::WeaponType::None:
            damage.Set(baseDamage.Value());
            healthPool.Set(baseHealth.Value());
            health.Set(baseHealth.Value());
            break;
        case core::WeaponType::Sword:
            damage.Set(baseDamage.Value() + sword + kSwordDamage);
            _swordObject = Make(_swordTemplate, swordParent);
            break;
        case core::WeaponType::SwordShield:
            damage.Set(baseDamage.Value() + sword + kSwordDamage);
            healthPool.Set(baseHealth.Value() + shield + kShieldHealth);
            health.Set(baseHealth.Value() + shield + kShieldHealth);
            _swordObject = Make(_swordTemplate, swordParent);
            _shieldObject = Make(_shieldTemplate, shieldParent);
            break;
        // The helmet constant replaces the shield constant and does not add to it. With base
        // health 100, shield bonus 5 and helmet bonus 7, the pool is 100 + 5 + 7 + 50 = 162.
        case core::WeaponType::SwordShieldHelmet:
            damage.Set(baseDamage.Value() + sword + kSwordDamage);
            healthPool.Set(baseHealth.Value() + shield + helmet + kHelmetHealth);
            health.Set(baseHealth.Value() + shield + helmet + kHelmetHealth);
            _swordObject = Make(_swordTemplate, swordParent);
            _shieldObject = Make(_shieldTemplate, shieldParent);
            _helmetObject = Make(_helmetTemplate, helmetParent);
            break;
    }
}

// The type is written before the pull starts, so the workshop already sees this fighter as
// equipped and does not pick it for a second box of the same product. Models and stats stay old
// until the pull completes. A null box skips the pull and rebuilds at once.
void WeaponController::EquipWeapon(stacks::StackItem* weapon, core::WeaponType type) {
    if (!data) return;
    data->type = type;
    if (!weapon) {
        InstantiateWeapon();
        return;
    }
    Ref<GameObject> box = &weapon->gameObject();
    Ref<WeaponController> self = this;
    // The box is pulled from wherever it is now, ever faster, and reaches the fighter at the end.
    _equip = Tweens::Value(
                 engine(), 0.0f, 1.0f, kEquipSeconds,
                 [box, self](float v) {
                     if (!box || !self) return;
                     Transform& t = box->transform();
                     // Each step covers the fraction v of the distance still left, measured from
                     // the box's current position. At v = 0.5 the remaining gap halves, and at v =
                     // 1 it closes entirely, even if the fighter has moved meanwhile.
                     const glm::vec3 from = t.Position();
                     t.SetPosition(from + std::clamp(v, 0.0f, 1.0f) * (self->transform().Position() - from));
                     t.SetRotation(glm::slerp(t.Rotation(), self->transform().Rotation(), v));
                 })
                 .SetEase(Ease::Linear)
                 .SetLink(gameObject())
                 .OnComplete([self] {
                     if (self) self->InstantiateWeapon();
                 })
                 .OnKill([box] {
                     // Also when the fighter goes first: the box never stays behind.
                     if (box) box->engine().Destroy(box.Get());
                 });
}

}  // namespace driftwood::economy
