// ItemReceiver: one item from the player's bag every 0.2 s, none into a full stack, none from
// bots, and presence by entry and exit.
#include "stacks/item_receiver.hpp"

#include <gtest/gtest.h>

#include "core/item_types.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "station_test_support.hpp"

namespace driftwood::stacks::testing {
namespace {

using core::ItemTypes;

// Places a receiver with its own stack and lets characters stand in it, walk out of it or fill it
// up. Most checks compare the count in the bag with the count in the receiver's stack after some
// game time. Characters are created inside the receiver's range, so entry is noticed as the engine
// ticks, and exit is brought about by moving the player away.
class ItemReceiverTest : public StationFixture {
  protected:
    ItemReceiver& MakeReceiver(glm::vec3 at, int limit) {
        StackController& stack = MakeStack("ReceiverStack", limit, at + glm::vec3(0, 1, 0));
        platform::GameObject& o = engine().CreateObject("Receiver");
        o.transform().SetPosition(at);
        o.AddComponent<platform::SphereCollider>(1.0f, true);
        auto& receiver = o.AddComponent<ItemReceiver>();
        receiver.stack = &stack;
        return receiver;
    }

    // Game times at which the bag lost an item, watched for `seconds`.
    std::vector<double> Handovers(StackController& bag, double seconds) {
        // The bag is watched from outside once a frame, so each time is exact only to a frame.
        std::vector<double> times;
        int last = bag.Count();
        const double end = engine().time().time + seconds;
        while (engine().time().time < end) {
            RunFrames(1);
            // Two items lost in one frame give two equal times, so the number of entries still
            // matches the items lost. A rising count adds nothing.
            for (int i = bag.Count(); i < last; ++i) times.push_back(engine().time().time);
            last = bag.Count();
        }
        return times;
    }
};

TEST_F(ItemReceiverTest, TakesOneCarriedItemEveryFifthOfASecond) {
    ItemReceiver& receiver = MakeReceiver({5, 0, 0}, 10);
    characters::OwnerController& player = SpawnPlayer({5, 0, 0}, ItemTypes::Wood, 3);
    // SpawnPlayer has already run one frame, so finding three times also means that nothing left
    // the bag during it.
    const std::vector<double> times = Handovers(BagOf(player), 1.0);
    ASSERT_EQ(times.size(), 3u);
    // At 60 frames a second 0.2 s is 12 frames, and rounding may move a handover by one.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2, kFrame + 1e-6);
    ASSERT_EQ(receiver.InsideCrews().size(), 1u);
    // An item leaves the bag before it lands, so the last flight needs a little more time.
    ASSERT_TRUE(RunUntil([&] { return receiver.stack->LandedCount() == 3; }, 0.5));
    EXPECT_EQ(receiver.stack->Data().itemData.size(), 3u);
}

TEST_F(ItemReceiverTest, AFullStackTakesNothingMore) {
    ItemReceiver& receiver = MakeReceiver({5, 0, 0}, 2);
    characters::OwnerController& player = SpawnPlayer({5, 0, 0}, ItemTypes::Fish, 4);
    // Enough time to empty the bag of four at 0.2 s each, so only the limit of 2 can leave two
    // behind.
    RunFor(1.5);
    EXPECT_EQ(receiver.stack->Count(), 2);
    EXPECT_EQ(BagOf(player).Count(), 2);
}

TEST_F(ItemReceiverTest, OnlyThePlayerHandsItemsOverWhoeverEnteredFirst) {
    ItemReceiver& receiver = MakeReceiver({5, 0, 0}, 10);
    characters::CrewController& bot = MakeBot({5, 0, 0.4f}, ItemTypes::Metal, 3);
    RunFor(0.5);
    EXPECT_EQ(receiver.stack->Count(), 0);

    characters::OwnerController& player = SpawnPlayer({5, 0, -0.4f}, ItemTypes::Wood, 2);
    RunFor(1.0);
    ASSERT_EQ(receiver.InsideCrews().size(), 2u);
    // The bot stays first in the list, so the receiver has to look past it to find the player.
    EXPECT_EQ(receiver.InsideCrews()[0].Get(), &bot);
    EXPECT_EQ(bot.bagStack->Count(), 3);
    EXPECT_EQ(BagOf(player).Count(), 0);
    EXPECT_EQ(receiver.stack->Count(), 2);
}

TEST_F(ItemReceiverTest, LeavingStopsTheHandover) {
    ItemReceiver& receiver = MakeReceiver({5, 0, 0}, 10);
    characters::OwnerController& player = SpawnPlayer({5, 0, 0}, ItemTypes::Wood, 6);
    ASSERT_TRUE(RunUntil([&] { return BagOf(player).Count() == 4; }, 1.0));
    MoveTo(player, {-5, 0, 0});
    RunFor(1.0);
    EXPECT_TRUE(receiver.InsideCrews().empty());
    // One more item may leave before the exit is noticed, so 3 is accepted as well as 4.
    EXPECT_GE(BagOf(player).Count(), 3);
    const int kept = BagOf(player).Count();
    RunFor(1.0);
    EXPECT_EQ(BagOf(player).Count(), kept);
}

}  // namespace
}  // namespace driftwood::stacks::testing
