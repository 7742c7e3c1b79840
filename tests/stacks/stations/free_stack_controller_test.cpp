// The ground gold pile handing its coins to the player: the pace (a coin every other frame,
// a second's pause after the last), the count they turn into, and leaving the volume.
#include "stacks/free_stack_controller.hpp"

#include <gtest/gtest.h>

#include "core/item_types.hpp"
#include "station_test_support.hpp"

namespace driftwood::stacks::testing {
namespace {

using core::ItemTypes;

class FreeStackControllerTest : public StationFixture {
  protected:
    FreeStackController& MakePile(glm::vec3 at, int coins) {
        platform::GameObject* pile = engine().Instantiate(scenes::StationTemplateNames::GroundGold);
        pile->transform().SetPosition(at);
        Fill(world().groundGoldStack, ItemTypes::Gold, coins);
        auto& free = *pile->GetComponent<FreeStackController>();
        free.stack->Init(world().groundGoldStack);
        return free;
    }

    // Frames at which the pile lost a coin, watched for `seconds`.
    std::vector<int> Departures(StackController& pile, double seconds) {
        std::vector<int> frames;
        int last = pile.LandedCount();
        const int end = Frame() + static_cast<int>(seconds / kFrame);
        while (Frame() < end) {
            RunFrames(1);
            const int now = pile.LandedCount();
            for (int i = now; i < last; ++i) frames.push_back(Frame());
            last = now;
        }
        return frames;
    }
};

TEST_F(FreeStackControllerTest, TenCoinsLeaveEveryOtherFrameThenTheLastOneRests) {
    FreeStackController& free = MakePile({6, 0, 0}, 10);
    SpawnPlayer({6, 0, 0});
    StackController& pile = *free.stack;

    std::vector<int> frames = Departures(pile, 1.0);
    ASSERT_EQ(frames.size(), 10u);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] - frames[i - 1], 2) << "coin " << i + 1;
    EXPECT_EQ(world().groundGoldStack.itemData.size(), 0u);

    // One more coin right after the last: it waits out the second that follows a single coin.
    Fill(world().groundGoldStack, ItemTypes::Gold, 1);
    pile.Init(world().groundGoldStack);
    const int lastFrame = frames.back();
    frames = Departures(pile, 1.2);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_GE(frames[0] - lastFrame, 60);
    EXPECT_LE(frames[0] - lastFrame, 63);

    ASSERT_TRUE(RunUntil([&] { return gold().Value() == 11; }, 1.0));
}

TEST_F(FreeStackControllerTest, NothingLeavesWithoutThePlayerOrForABot) {
    FreeStackController& free = MakePile({6, 0, 0}, 4);
    SpawnPlayer({-6, 0, 0});
    MakeBot({6, 0, 0});
    RunFor(1.0);
    EXPECT_EQ(free.Owner(), nullptr);
    EXPECT_EQ(free.stack->LandedCount(), 4);
}

TEST_F(FreeStackControllerTest, LeavingTheVolumeStopsTheFlowWithinACycle) {
    FreeStackController& free = MakePile({6, 0, 0}, 10);
    characters::OwnerController& player = SpawnPlayer({6, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return free.stack->LandedCount() == 7; }, 1.0));
    MoveTo(player, {-6, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return free.Owner() == nullptr; }, 0.2));
    EXPECT_GE(free.stack->LandedCount(), 6);
    const int left = free.stack->LandedCount();
    RunFor(1.5);
    EXPECT_EQ(free.stack->LandedCount(), left);

    MoveTo(player, {6, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return free.stack->LandedCount() == 0; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return gold().Value() == 10; }, 1.0));
}

}  // namespace
}  // namespace driftwood::stacks::testing
