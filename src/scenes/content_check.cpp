// CheckContent: one read of every settings reader.
#include "scenes/content_check.hpp"

#include "battle/battle_settings.hpp"
#include "battle/combat/combat_settings.hpp"
#include "characters/character_settings.hpp"
#include "core/raft_layout.hpp"
#include "core/unlock_item_keys.hpp"
#include "core/unlock_point_holder.hpp"
#include "economy/factory_settings.hpp"
#include "economy/store_settings.hpp"
#include "frontend/duel_settings.hpp"
#include "frontend/frontend_settings.hpp"
#include "frontend/game_settings.hpp"
#include "onboarding/onboarding_settings.hpp"
#include "platform/content/content.hpp"
#include "publisher/simulated_mediation_sdk.hpp"
#include "publisher/vk_config.hpp"
#include "scenes/templates/unlock_point_templates.hpp"
#include "stacks/stack_settings.hpp"
#include "stacks/station_settings.hpp"

namespace driftwood::scenes {

bool CheckContent(platform::Content& content) {
    const std::size_t before = content.Errors().size();
    characters::CharacterSettings::Read(&content);
    for (const char* key : {core::UnlockItemKeys::FishFactory, core::UnlockItemKeys::WoodFactory,
                            core::UnlockItemKeys::MetalFactory})
        economy::FactorySettings::Read(&content, key);
    economy::StoreSettings::Read(&content);
    stacks::StackSettings::Read(&content, "");
    if (const platform::Json* profiles = content.Section("stacks", "profiles");
        profiles && profiles->is_object())
        for (const auto& [name, profile] : profiles->items()) stacks::StackSettings::Read(&content, name);
    stacks::StationSettings::Read(&content);
    onboarding::OnboardingSettings::Read(&content);
    frontend::FrontendSettings::Load(&content);
    frontend::GameSettings::Load(&content);
    frontend::DuelSettings::Load(&content);
    // Every fighter kind of the combat file ("player", "crew", "enemy"...).
    if (const platform::Json* combat = content.Section("combat"); combat && combat->is_object())
        for (const auto& [kind, section] : combat->items())
            if (kind != "lists" && kind != "shared") battle::CombatSettings::Read(&content, kind);
    content.RequireFile("combat");
    if (content.RequireFile("battle")) battle::BattleSettings::Read(&content);
    publisher::VKConfig::Load(&content);
    publisher::SimulatedMediationSettings::Load(&content);
    UnlockPointSettings::Read(&content);
    if (content.RequireFile("world")) {
        core::RaftLayout::Load(content);
        core::UnlockPointHolder holder;
        holder.Load(content);
    }
    return content.Errors().size() == before;
}

}  // namespace driftwood::scenes
