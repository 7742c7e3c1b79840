// The raft's save limits against the content: whatever price or level the game itself writes into a
// record must load back unchanged, or every restart clamps (and loses) a real save.
#include <gtest/gtest.h>

#include <memory>

#include "core/save_range_check.hpp"
#include "core/unlock_point_holder.hpp"
#include "core/weapon_generator_data.hpp"
#include "platform/content/content.hpp"
#include "platform/signals/signal_registry.hpp"
#include "scenes/raft/save_limits_setup.hpp"
#include "scenes/templates/workshop_templates.hpp"

namespace driftwood::testing {
namespace {

TEST(SaveLimitsTest, EveryWorkshopLevelsPriceTheGameSavesLoadsUnchanged) {
    platform::SignalRegistry signals;
    platform::Content content(&signals);
    ASSERT_TRUE(content.LoadDirectory(platform::Content::DefaultDirectory()));
    core::UnlockPointHolder holder;
    holder.Load(content, "world");
    const core::SaveLimits limits = scenes::SaveLimitsFor(content, signals, holder);

    const auto& prizes = signals.GetIntList(scenes::WorkshopTemplateNames::LevelUpPrize);
    ASSERT_GT(prizes.Count(), 1u);
    for (std::size_t level = 0; level < prizes.Count(); ++level) {
        core::RecordContainer<core::WeaponGeneratorData> workshops;
        auto workshop = std::make_shared<core::WeaponGeneratorData>();
        workshop->level = static_cast<int>(level);
        workshop->unlockGoldAmount = prizes[level];
        workshops.list.push_back(workshop);

        core::SaveRangeCheck check(limits, 0, 0);
        check.Begin();
        check.Check(workshops);
        EXPECT_EQ(check.End(), std::nullopt) << "level " << level;
        EXPECT_EQ(workshop->unlockGoldAmount, prizes[level]) << "level " << level;
    }
}

}  // namespace
}  // namespace driftwood::testing
