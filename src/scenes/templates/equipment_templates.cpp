// Equipment models and the fighter's equipment. Mounts face +z with the sailor; models are a little
// larger than life so a sword and a shield read on a phone from the raft camera.
#include "scenes/templates/equipment_templates.hpp"

#include <cmath>

#include "core/shared_value_names.hpp"
#include "economy/weapon_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/templates/model_builder.hpp"

namespace driftwood::scenes {

using namespace platform;

namespace {

const glm::vec4 kSteel = Rgb(214, 222, 232);
const glm::vec4 kSteelDark = Rgb(120, 130, 144);
const glm::vec4 kBrass = Rgb(232, 182, 58);
const glm::vec4 kGrip = Rgb(110, 66, 34);

// A broad steel blade held up and forward, a brass guard and pommel, a leather grip.
void BuildSword(GameObject& root) {
    GameObject& s = AddPivot(root, "Sword", {0, 0, 0}, {-35, 0, 0});
    AddPart(s, Shape::Box, kGrip, {0.06f, 0.16f, 0.06f}, {0, 0.02f, 0}, {}, "Grip");
    AddPart(s, Shape::Sphere, kBrass, {0.08f, 0.08f, 0.08f}, {0, -0.07f, 0}, {}, "Pommel");
    AddPart(s, Shape::Box, kBrass, {0.26f, 0.05f, 0.07f}, {0, 0.11f, 0}, {}, "Guard");
    AddPart(s, Shape::Box, kSteel, {0.1f, 0.6f, 0.025f}, {0, 0.44f, 0}, {}, "Blade").castShadow = true;
    AddPart(s, Shape::Box, kSteelDark, {0.02f, 0.56f, 0.03f}, {0, 0.42f, 0}, {}, "Fuller");
    AddPart(s, Shape::Cone, kSteel, {0.1f, 0.12f, 0.025f}, {0, 0.8f, 0}, {}, "Tip");
}

// A round shield on the forearm, facing out to the side and a little forward: painted disc, rim,
// boss, and a cross of the crew's colours (or the enemy's).
void BuildRoundShield(GameObject& root, glm::vec4 face, glm::vec4 cross, glm::vec4 rim) {
    GameObject& s = AddPivot(root, "Shield", {0, 0, 0}, {0, 0, 90});
    AddPart(s, Shape::Cylinder, rim, {0.52f, 0.05f, 0.52f}, {}, {}, "Rim").castShadow = true;
    AddPart(s, Shape::Cylinder, face, {0.46f, 0.06f, 0.46f}, {}, {}, "Face");
    AddPart(s, Shape::Box, cross, {0.1f, 0.065f, 0.44f}, {}, {}, "Cross");
    AddPart(s, Shape::Box, cross, {0.44f, 0.065f, 0.1f}, {}, {}, "Cross");
    AddPart(s, Shape::Sphere, kBrass, {0.14f, 0.1f, 0.14f}, {0, 0.04f, 0}, {}, "Boss");
}

void BuildShield(GameObject& root) {
    BuildRoundShield(root, Rgb(40, 86, 170), Rgb(246, 246, 240), Rgb(150, 104, 56));
}

// The enemies' shield: dark red with black bands and iron spikes round the rim.
void BuildEnemyShield(GameObject& root) {
    BuildRoundShield(root, Rgb(128, 24, 24), Rgb(24, 22, 24), Rgb(60, 60, 66));
    GameObject& spikes = AddPivot(root, "Spikes", {0, 0, 0}, {0, 0, 90});
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f;
        const glm::vec3 at{0.27f * std::cos(glm::radians(a)), 0.0f, 0.27f * std::sin(glm::radians(a))};
        AddPart(spikes, Shape::Cone, Rgb(70, 70, 76), {0.06f, 0.12f, 0.06f}, at + glm::vec3(0, 0.05f, 0), {},
                "Spike");
    }
}

// A steel dome with a nose guard and a blue crest running front to back.
void BuildHelmet(GameObject& root) {
    AddPart(root, Shape::Sphere, kSteel, {0.5f, 0.36f, 0.5f}, {0, 0.02f, 0}, {}, "Dome").castShadow = true;
    AddPart(root, Shape::Cylinder, kSteelDark, {0.52f, 0.06f, 0.52f}, {0, -0.08f, 0}, {}, "Band");
    AddPart(root, Shape::Box, kSteelDark, {0.06f, 0.18f, 0.04f}, {0, -0.13f, 0.25f}, {}, "NoseGuard");
    AddPart(root, Shape::Box, Rgb(40, 86, 170), {0.08f, 0.12f, 0.46f}, {0, 0.22f, 0}, {}, "Crest");
}

// The enemies' helmet: blackened iron with two pale horns, so it differs by shape as well.
void BuildEnemyHelmet(GameObject& root) {
    AddPart(root, Shape::Sphere, Rgb(44, 40, 44), {0.5f, 0.34f, 0.5f}, {0, 0.02f, 0}, {}, "Dome").castShadow =
        true;
    AddPart(root, Shape::Cylinder, Rgb(140, 30, 28), {0.52f, 0.06f, 0.52f}, {0, -0.08f, 0}, {}, "Band");
    // Long horns swept out to the sides: they read from the camera above.
    for (float x : {-1.0f, 1.0f})
        AddPart(root, Shape::Cone, Rgb(240, 232, 206), {0.12f, 0.42f, 0.12f}, {x * 0.34f, 0.16f, 0},
                {0, 0, -x * 62.0f}, "Horn");
}

}  // namespace

namespace {

// Mounts and the values the equipment writes; the bonus tables are the caller's.
economy::WeaponController& AddMountedWeapon(GameObject& root, GameObject& model, int baseDamage,
                                            int baseHealth, SharedInt& damage, SharedInt& healthPool,
                                            SharedInt& health) {
    auto& weapon = root.AddComponent<economy::WeaponController>();
    weapon.swordParent = &AddPivot(model, "SwordMount", {-0.43f, 0.5f, 0.08f});
    weapon.shieldParent = &AddPivot(model, "ShieldMount", {0.45f, 0.66f, 0.06f});
    weapon.helmetParent = &AddPivot(model, "HelmetMount", {0.0f, 1.34f, 0.0f});
    weapon.baseDamage = IntRef::Constant(baseDamage);
    weapon.baseHealth = IntRef::Constant(baseHealth);
    weapon.damage = IntRef::Of(damage);
    weapon.healthPool = IntRef::Of(healthPool);
    weapon.health = IntRef::Of(health);
    return weapon;
}

}  // namespace

economy::WeaponController& AddWeaponController(GameObject& root, GameObject& model, int baseDamage,
                                               int baseHealth, SharedInt& damage, SharedInt& healthPool,
                                               SharedInt& health) {
    auto& weapon = AddMountedWeapon(root, model, baseDamage, baseHealth, damage, healthPool, health);
    if (SignalRegistry* signals = root.engine().services().signals) {
        using N = EquipmentValueNames;
        weapon.swordUpgradeList = &signals->GetIntList(N::SwordUpgradeList);
        weapon.shieldUpgradeList = &signals->GetIntList(N::ShieldUpgradeList);
        weapon.helmetUpgradeList = &signals->GetIntList(N::HelmetUpgradeList);
        weapon.swordUpgradeIndex = IntRef::Of(signals->GetSharedInt(N::SwordUpgradeLevel));
        weapon.shieldUpgradeIndex = IntRef::Of(signals->GetSharedInt(N::ShieldUpgradeLevel));
        weapon.helmetUpgradeIndex = IntRef::Of(signals->GetSharedInt(N::HelmetUpgradeLevel));
    }
    return weapon;
}

void TemperWithWorkshop(economy::WeaponController& weapon) {
    SignalRegistry* signals = weapon.engine().services().signals;
    if (!signals) return;
    using N = EquipmentValueNames;
    weapon.workshopDamageBonusList = &signals->GetIntList(N::WorkshopDamageBonusList);
    weapon.workshopHealthBonusList = &signals->GetIntList(N::WorkshopHealthBonusList);
    weapon.workshopLevel = &signals->GetSharedInt(core::SharedValueNames::WorkshopLevel);
}

economy::WeaponController& AddEnemyWeaponController(GameObject& root, GameObject& model, int baseDamage,
                                                    int baseHealth, SharedInt& damage, SharedInt& healthPool,
                                                    SharedInt& health) {
    auto& weapon = AddMountedWeapon(root, model, baseDamage, baseHealth, damage, healthPool, health);
    if (SignalRegistry* signals = root.engine().services().signals) {
        using N = EquipmentValueNames;
        weapon.swordUpgradeList = &signals->GetIntList(N::EnemySwordUpgradeList);
        weapon.shieldUpgradeList = &signals->GetIntList(N::EnemyShieldUpgradeList);
        weapon.helmetUpgradeList = &signals->GetIntList(N::EnemyHelmetUpgradeList);
    }
    // Row 0 until the enemy knows its chapter (EnemyCrewController::Init).
    weapon.swordUpgradeIndex = weapon.shieldUpgradeIndex = weapon.helmetUpgradeIndex = IntRef::Constant(0);
    return weapon;
}

void RegisterEquipmentTemplates(Resources& resources) {
    using N = EquipmentTemplateNames;
    resources.RegisterTemplate(N::Sword, BuildSword);
    resources.RegisterTemplate(N::Shield, BuildShield);
    resources.RegisterTemplate(N::Helmet, BuildHelmet);
    resources.RegisterTemplate(N::EnemyShield, BuildEnemyShield);
    resources.RegisterTemplate(N::EnemyHelmet, BuildEnemyHelmet);
}

}  // namespace driftwood::scenes
