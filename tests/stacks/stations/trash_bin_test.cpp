// The trash bin as the raft scene places it: it eats what the player carries, pulses for each
// item, shows its warning when the store cannot sell, and remembers being used.
#include <gtest/gtest.h>

#include "core/channel_names.hpp"
#include "core/item_types.hpp"
#include "stacks/item_receiver.hpp"
#include "stacks/trash_bin_controller.hpp"
#include "station_test_support.hpp"

namespace driftwood::stacks::testing {
namespace {

using core::ItemTypes;

class TrashBinTest : public StationFixture {
  protected:
    TrashBinController& MakeBin(glm::vec3 at) {
        platform::GameObject* object = engine().Instantiate(scenes::StationTemplateNames::TrashBin);
        object->transform().SetPosition(at);
        auto& bin = *object->GetComponent<TrashBinController>();
        bin.dataManager = &world();
        return bin;
    }
    platform::SignalChannel& cantSell() {
        return signals().GetSignalChannel(core::ChannelNames::CantSellEvent);
    }
};

TEST_F(TrashBinTest, EatsTheCarriedItemsOneByOneAndPulsesForEach) {
    TrashBinController& bin = MakeBin({5, 0, 0});
    StackController& eaten = *bin.GetComponent<ItemReceiver>()->stack;
    platform::Transform& model = bin.model->transform();
    characters::OwnerController& player = SpawnPlayer({5, 0, 0}, ItemTypes::Metal, 3);
    std::vector<platform::Ref<StackItem>> items;
    for (const auto& ref : BagOf(player).Items()) items.push_back(ref);

    // A pulse starts wherever the scale turns from shrinking (or rest) to growing.
    float biggest = 1.0f;
    int pulsesStarted = 0;
    float previous = 1.0f;
    bool growing = false;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        const float x = model.LocalScale().x;
        if (x > previous + 1e-5f && !growing) ++pulsesStarted;
        if (x > previous + 1e-5f) growing = true;
        if (x < previous - 1e-5f) growing = false;
        biggest = std::max(biggest, x);
        previous = x;
    }
    EXPECT_EQ(BagOf(player).Count(), 0);
    EXPECT_EQ(eaten.Count(), 0);  // nothing piles up in the bin
    for (const auto& item : items) EXPECT_FALSE(item);
    EXPECT_EQ(pulsesStarted, 3);
    EXPECT_NEAR(biggest, bin.maxScale.x, 0.05f);
    EXPECT_TRUE(Near(model.LocalScale(), {1, 1, 1}, 1e-3f));
    EXPECT_FALSE(world().didUsedTrashBin);  // never asked, so nothing to remember
}

TEST_F(TrashBinTest, TheWarningBobsUntilTheBinIsUsedAndIsRememberedThen) {
    TrashBinController& bin = MakeBin({5, 0, 0});
    RunFrames(1);
    platform::GameObject& sign = *bin.warningSignImage;
    const float rest = sign.transform().LocalPosition().y;
    EXPECT_FALSE(bin.WarningShown());

    cantSell().Raise();
    EXPECT_TRUE(bin.WarningShown());
    float highest = rest;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        highest = std::max(highest, sign.transform().LocalPosition().y);
    }
    EXPECT_NEAR(highest, TrashBinController::kSignHeight, 0.02f);
    EXPECT_FALSE(world().didUsedTrashBin);

    SpawnPlayer({5, 0, 0}, ItemTypes::Fish, 1);
    ASSERT_TRUE(RunUntil([&] { return !bin.WarningShown(); }, 1.0));
    EXPECT_TRUE(world().didUsedTrashBin);
    EXPECT_NEAR(sign.transform().LocalPosition().y, rest, 1e-4f);
    RunFor(1.0);
    EXPECT_NEAR(sign.transform().LocalPosition().y, rest, 1e-4f);  // the bobbing ended with it
}

TEST_F(TrashBinTest, HidingAHiddenWarningRecordsNothing) {
    TrashBinController& bin = MakeBin({5, 0, 0});
    RunFrames(1);
    bin.DisableWarningSign();
    EXPECT_FALSE(world().didUsedTrashBin);
    EXPECT_FALSE(bin.WarningShown());
}

}  // namespace
}  // namespace driftwood::stacks::testing
