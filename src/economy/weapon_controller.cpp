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

// Turns a weapon record into numbers and models. Init and the end of an equip both arrive at
// InstantiateWeapon, which drops the old models, lets SetStats write damage and pool, refills
// health and builds the models that the type calls for. A change of workshopLevel takes a shorter
// path through SetStats and leaves the models alone. Only the record's address is kept, so the
// record has to outlive its use here. EquipWeapon writes the new type first, so during the pull
// the record is ahead of the visible models.
void WeaponController::Init(core::WeaponData& record, const std::string& swordTemplate,
                            const std::string& shieldTemplate, const std::string& helmetTemplate) {
    data = &record;
    _swordTemplate = swordTemplate;
    _shieldTemplate = shieldTemplate;
    _helmetTemplate = helmetTemplate;
    ListenToWorkshop();
    InstantiateWeapon();
}

void WeaponController::ListenToWorkshop() {
    // Init may run again on the same component; the Connected test keeps that from adding a second
    // handler.
    if (!workshopLevel || _workshopChanged.Connected()) return;
    _workshopChanged = workshopLevel->OnChanged([this](const int&) {
        if (!data) return;
        const int before = healthPool.Value();
        SetStats();
        // A better-tempered shield adds its health on top of what the fighter has left.
        const int gained = healthPool.Value() - before;
        // With a pool of 120, 70 health left and a bonus rising from 0 to 15, the pool becomes 135
        // and health 85. A pool that shrinks takes nothing from health.
        if (gained > 0) health.Set(health.Value() + gained);
    });
}

void WeaponController::OnDestroy() {
    // The handler holds a plain this, so it must not be called once the fighter is gone.
    _workshopChanged.Reset();
}

int WeaponController::Bonus(const IntList* list, const IntRef& index) {
    // An empty list has to be ruled out before the clamp: last would be -1, and std::clamp needs a
    // low bound that is not above the high one.
    if (!list || list->Empty()) return 0;
    // A level past the list (a shorter list than the panel's prices) keeps the last bonus.
    const int last = static_cast<int>(list->Count()) - 1;
    return (*list)[static_cast<std::size_t>(std::clamp(index.Value(), 0, last))];
}

GameObject* WeaponController::Make(const std::string& name, const Ref<GameObject>& parent) {
    // Without an attachment point the model hangs on the fighter's own object.
    GameObject* at = parent ? parent.Get() : &gameObject();
    return engine().Instantiate(name, &at->transform());
}

// Reads data unchecked, so callers test it first.
void WeaponController::SetStats() {
    const IntRef level = workshopLevel ? IntRef::Of(*workshopLevel) : IntRef::Constant(0);
    const int sword = Bonus(swordUpgradeList, swordUpgradeIndex) + Bonus(workshopDamageBonusList, level);
    const int shield = Bonus(shieldUpgradeList, shieldUpgradeIndex) + Bonus(workshopHealthBonusList, level);
    const int helmet = Bonus(helmetUpgradeList, helmetUpgradeIndex);
    // A type outside the known range leaves damage and pool at their previous values.
    if (data->type < core::WeaponType::None || data->type > core::WeaponType::SwordShieldHelmet) return;
    const Stats stats = StatsFor(data->type, baseDamage.Value(), baseHealth.Value(), sword, shield, helmet);
    damage.Set(stats.damage);
    // A sword alone leaves health as it was.
    if (data->type != core::WeaponType::Sword) healthPool.Set(stats.health);
}

WeaponController::Stats WeaponController::StatsFor(core::WeaponType type, int baseDamage, int baseHealth,
                                                   int swordBonus, int shieldBonus, int helmetBonus) {
    switch (type) {
        case core::WeaponType::None:
            return {baseDamage, baseHealth};
        case core::WeaponType::Sword:
            return {baseDamage + swordBonus + kSwordDamage, baseHealth};
        case core::WeaponType::SwordShield:
            return {baseDamage + swordBonus + kSwordDamage, baseHealth + shieldBonus + kShieldHealth};
        case core::WeaponType::SwordShieldHelmet:
            // kHelmetHealth takes the place of kShieldHealth and is not added to it: 100 base
            // health without bonuses gives 120 with the shield and 150 with the full set.
            return {baseDamage + swordBonus + kSwordDamage,
                    baseHealth + shieldBonus + helmetBonus + kHelmetHealth};
    }
    return {baseDamage, baseHealth};
}

void WeaponController::InstantiateWeapon() {
    for (Ref<GameObject>* model : {&_swordObject, &_shieldObject, &_helmetObject}) {
        if (GameObject* old = model->Get()) engine().Destroy(old);
        model->Reset();
    }
    if (!data) return;
    SetStats();
    if (data->type != core::WeaponType::Sword) health.Set(healthPool.Value());
    // These tests rely on the order of the enum: SwordShield passes the first two, so it gets a
    // sword and a shield but no helmet.
    if (data->type >= core::WeaponType::Sword) _swordObject = Make(_swordTemplate, swordParent);
    if (data->type >= core::WeaponType::SwordShield) _shieldObject = Make(_shieldTemplate, shieldParent);
    if (data->type >= core::WeaponType::SwordShieldHelmet)
        _helmetObject = Make(_helmetTemplate, helmetParent);
}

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
                     // The start is read anew on each step, so v is a share of the distance still
                     // left: from 10 units away, steps at 0.1, 0.2 and 0.3 leave 9, 7.2 and 5.04.
                     // At v = 1 the box lands exactly on the fighter, even if the fighter has
                     // moved.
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
