// CheckContent: one read of every settings reader.
#include "scenes/content_check.hpp"

#include "battle/battle_settings.hpp"
#include "battle/combat/combat_settings.hpp"
#include "characters/character_settings.hpp"
#include "core/raft_layout.hpp"
#include "core/unlock_item_keys.hpp"
#include "core/unlock_point_holder.hpp"
#include "economy/crew_settings.hpp"
#include "economy/factory_settings.hpp"
#include "economy/store_settings.hpp"
#include "economy/workshop_settings.hpp"
#include "frontend/duel_settings.hpp"
#include "frontend/frontend_settings.hpp"
#include "frontend/game_settings.hpp"
#include "onboarding/onboarding_settings.hpp"
#include "platform/content/content.hpp"
#include "platform/content/content_rules.hpp"
#include "platform/signals/signal_registry.hpp"
#include "publisher/simulated_mediation_sdk.hpp"
#include "publisher/vk_config.hpp"
#include "scenes/content_schema.hpp"
#include "scenes/templates/unlock_point_templates.hpp"
#include "scenes/templates/workshop_templates.hpp"
#include "stacks/stack_settings.hpp"
#include "stacks/station_settings.hpp"

namespace driftwood::scenes {

namespace {
// No designer value comes near this; a 1e308 is a slip that would overflow whatever uses it.
constexpr double LargestContentNumber = 1e7;
}  // namespace

// The readers' results are dropped: a read matters here only for the errors it records in content.
// Success is judged by the error count alone, so a new reader needs just its call here, placed
// before the rule checks at the end.
bool CheckContent(platform::Content& content) {
    const std::size_t before = content.Errors().size();
    for (const char* file : {"battle", "crew", "workshop", "sandbox"}) content.RequireFile(file);
    battle::BattleSettings::Read(&content);
    economy::CrewSettings::Read(&content);
    // The workshop reader needs to know how many level-up prizes there are, and that count comes
    // from the signal registry. Without a registry, or without that list in it, the reader is
    // passed over, while the workshop rows of the schema still apply.
    if (const auto* prizes =
            content.signals() ? content.signals()->FindIntList(WorkshopTemplateNames::LevelUpPrize) : nullptr)
        economy::WorkshopSettings::Read(&content, static_cast<int>(prizes->Count()));
    characters::CharacterSettings::Read(&content);
    for (const char* key : {core::UnlockItemKeys::FishFactory, core::UnlockItemKeys::WoodFactory,
                            core::UnlockItemKeys::MetalFactory})
        economy::FactorySettings::Read(&content, key);
    economy::StoreSettings::Read(&content);
    stacks::StackSettings::Read(&content, "");
    // Profile names are taken from the file itself, so a profile added there is read without a
    // change here.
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
    // The loop above does nothing when the combat section is absent or no object, so the file is
    // asked for on its own.
    content.RequireFile("combat");
    if (content.RequireFile("battle")) battle::BattleSettings::Read(&content);
    publisher::VKConfig::Load(&content);
    publisher::SimulatedMediationSettings::Load(&content);
    UnlockPointSettings::Read(&content);
    // The layout and the unlock points are loaded only for their errors; the holder is a throwaway
    // and goes at the end of this block.
    if (content.RequireFile("world")) {
        core::RaftLayout::Load(content);
        core::UnlockPointHolder holder;
        holder.Load(content);
    }
    // Last, so that a value a reader has named already is not named twice.
    platform::CheckContentRules(content, ContentSchema());
    // Has to follow the schema check, which reports unusable texts that CheckLanguages itself
    // gives up on without recording anything. Its result can be ignored, since the errors it
    // records are counted below.
    CheckLanguages(content);
    // The bound holds on both sides: -2e7 is refused just as 2e7 is.
    platform::CheckEveryNumber(content, platform::Between(-LargestContentNumber, LargestContentNumber));
    // Compares with the count on entry: with 2 errors before and 2 after, the result is true, and
    // the 2 older ones stay in the list.
    return content.Errors().size() == before;
}

}  // namespace driftwood::scenes
