// StackController: capacity, take operations, removal, re-ordering, clearing, Init from a
// record and the configuration check.
#include "stacks/stack_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stack_data.hpp"
#include "platform/log/capturing_log_sink.hpp"
#include "platform/signals/shared_values.hpp"
#include "stacks/stack_test_support.hpp"

namespace driftwood::stacks {
namespace {

using stack_testing::Near;
using stack_testing::StackFixture;

// Drives StackController through its public calls on a headless engine and checks four views that
// must agree: the item entries, the flights in progress, the item records and the objects'
// transforms. An added item is recorded and counted at once, but take operations see it only after
// it has landed, so tests either run frames until the flight is over or stop partway on purpose.
// MakeStack, MakeItem and AddLanded set up the scenes. Types reduces the recorded items to their
// type names so that order can be compared in one line.
std::vector<std::string> Types(const StackController& stack) {
    std::vector<std::string> out;
    for (const auto& record : stack.Data().itemData) out.push_back(record->type);
    return out;
}

class StackControllerTest : public StackFixture {};

// Capacity is itemLimit plus the upgrade value, here 5 + 2 = 7, and an item uses up a place from
// the moment it is added, not from its landing.
TEST_F(StackControllerTest, CapacityCountsFlyingItemsAndUpgrades) {
    StackController& stack = MakeStack("Bag", 5, 1.0f);
    platform::SharedInt upgrade("upgrade", 2);
    // The stack holds a reference to the upgrade value, not its current number, so the later
    // Set(3) raises the limit to 8 without another call on the stack.
    stack.limitUpgrade = platform::IntRef::Of(upgrade);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(stack.AddItem(&MakeItem("Wood"))) << i;
    // Two frames of a 1 s flight leave the seven items in the air, so a count of landed items
    // alone would report an empty stack here.
    RunFrames(2);
    ASSERT_EQ(stack.LandedCount(), 0);  // all seven still in the air
    EXPECT_TRUE(stack.IsFull());
    StackItem& eighth = MakeItem("Wood");
    // A refused add must leave the item untouched: no owning stack and no received mark. That is
    // what allows the same item to be offered again below.
    EXPECT_FALSE(stack.AddItem(&eighth));
    EXPECT_EQ(eighth.Stack(), nullptr);
    EXPECT_FALSE(eighth.data->received);
    EXPECT_EQ(stack.Count(), 7);

    upgrade.Set(3);  // an upgrade bought mid-flight makes room at once
    EXPECT_FALSE(stack.IsFull());
    EXPECT_TRUE(stack.AddItem(&eighth));
}

TEST_F(StackControllerTest, AddRefusesNothingAndItemsAlreadyHere) {
    StackController& stack = MakeStack();
    StackItem& item = MakeItem("Fish");
    EXPECT_FALSE(stack.AddItem(nullptr));
    EXPECT_TRUE(stack.AddItem(&item));
    // The duplicate is refused in both states: here while the item is still flying, and again
    // after 0.3 s, when its 0.25 s flight has ended.
    EXPECT_FALSE(stack.AddItem(&item));
    RunFor(0.3);
    EXPECT_FALSE(stack.AddItem(&item));
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.LandedCount(), 1);
}

TEST_F(StackControllerTest, AddReceivesDetachesAndRecordsTheSameRecord) {
    StackController& stack = MakeStack();
    platform::GameObject& holder = engine().CreateObject("Factory");
    holder.transform().SetPosition({3, 0, 0});
    StackItem& item = MakeItem("Metal");
    // With the parent at (3, 0, 0) and a local offset of (0, 1, 0), the item stands at (3, 1, 0)
    // in the world. AddItem must detach it without moving it, because the flight starts from that
    // world position.
    item.transform().SetParent(&holder.transform(), false);
    item.transform().SetLocalPosition({0, 1, 0});
    item.data->collectableFromGround = true;
    int stacked = 0;
    auto sub = item.OnStacked.Connect([&] { ++stacked; });

    ASSERT_TRUE(stack.AddItem(&item));
    EXPECT_EQ(item.transform().Parent(), nullptr);
    EXPECT_TRUE(Near(item.transform().Position(), {3, 1, 0}));  // world pose kept
    EXPECT_TRUE(item.data->received);
    EXPECT_FALSE(item.data->collectableFromGround);
    EXPECT_EQ(stacked, 1);
    ASSERT_EQ(stack.Data().itemData.size(), 1u);
    // Compares pointers: the stack stores the item's own record, so later changes made through the
    // item also show in the stack's data.
    EXPECT_EQ(stack.Data().itemData[0], item.data);
    ASSERT_EQ(stack.UpdateItems().size(), 1u);
    // The flight is timed from the moment of the add, not from the next frame.
    EXPECT_EQ(stack.UpdateItems()[0].startTime, engine().time().time);

    // Receiving an item already received raises nothing; a released one is received afresh.
    item.Receive();
    EXPECT_EQ(stacked, 1);
    StackController& other = MakeStack("Other");
    RunFor(0.3);
    // Removal clears the received mark, and this is what lets the next stack receive the item
    // afresh and raise OnStacked a second time.
    stack.RemoveItem(item);
    EXPECT_FALSE(item.data->received);
    ASSERT_TRUE(other.AddItem(&item));
    EXPECT_TRUE(item.data->received);
    EXPECT_EQ(stacked, 2);
}

// The four items are Wood, Fish, Wood, Fish at indices 0 to 3, so first and last differ for both
// types and a wrong search direction shows up as a wrong index. A type that is not present, or
// differs only in case, must give null and change nothing.
TEST_F(StackControllerTest, TakeOperationsPickLandedItemsAndSnapTheRest) {
    struct Case {
        const char* name;
        std::function<StackItem*(StackController&)> take;
        int takenIndex;  // -1: nothing
    };
    const Case cases[] = {
        {"last Wood", [](StackController& s) { return s.TakeLastItem("Wood"); }, 2},
        {"last Fish", [](StackController& s) { return s.TakeLastItem("Fish"); }, 3},
        {"first Fish", [](StackController& s) { return s.TakeFirstItem("Fish"); }, 1},
        {"first Wood", [](StackController& s) { return s.TakeFirstItem("Wood"); }, 0},
        {"last of any", [](StackController& s) { return s.TakeLastItem(); }, 3},
        {"last Metal", [](StackController& s) { return s.TakeLastItem("Metal"); }, -1},
        {"first Metal", [](StackController& s) { return s.TakeFirstItem("Metal"); }, -1},
        {"case matters", [](StackController& s) { return s.TakeLastItem("wood"); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stack for each case keeps an earlier take from shifting the indices that the table
        // relies on.
        StackController& stack = MakeStack(c.name);
        std::vector<StackItem*> items = {&MakeItem("Wood"), &MakeItem("Fish"), &MakeItem("Wood"),
                                         &MakeItem("Fish")};
        AddLanded(stack, {items[0], items[1], items[2], items[3]});
        ASSERT_EQ(stack.LandedCount(), 4);
        int removed = 0;
        StackItem* removedItem = nullptr;
        // Counts the notifications as well as keeping the item, so a removal reported twice would
        // fail even if it named the right item.
        auto sub = stack.onRemoveItem.Connect([&](StackItem& i) {
            ++removed;
            removedItem = &i;
        });

        StackItem* taken = c.take(stack);
        if (c.takenIndex < 0) {
            EXPECT_EQ(taken, nullptr);
            EXPECT_EQ(removed, 0);
            EXPECT_EQ(stack.Count(), 4);
            continue;
        }
        ASSERT_EQ(taken, items[static_cast<std::size_t>(c.takenIndex)]);
        EXPECT_EQ(removed, 1);
        EXPECT_EQ(removedItem, taken);
        EXPECT_FALSE(taken->data->received);
        EXPECT_EQ(taken->Stack(), nullptr);
        // Removes the same entry from the expected list, which closes the gap. After taking index
        // 1, for example, the list is Wood, Wood, Fish, and the last Fish belongs at place 2
        // instead of 3.
        items.erase(items.begin() + c.takenIndex);
        ASSERT_EQ(stack.LandedCount(), 3);
        // No frame has run since the take, so entries, records and positions must already match:
        // the remaining items snap to their new places inside the call.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stack.Items()[static_cast<std::size_t>(i)].Get(), items[static_cast<std::size_t>(i)]);
            EXPECT_EQ(stack.Data().itemData[static_cast<std::size_t>(i)],
                      items[static_cast<std::size_t>(i)]->data);
            EXPECT_TRUE(
                Near(items[static_cast<std::size_t>(i)]->transform().Position(), stack.PlacePosition(i)));
        }
    }
}

// Take operations skip flying items even when these are later in the stack or the only ones of
// their type.
TEST_F(StackControllerTest, TakeSeesOnlyLandedItems) {
    StackController& stack = MakeStack("Stack", 10, 1.0f);
    StackItem& landed = MakeItem("Wood");
    AddLanded(stack, {&landed});
    StackItem& flying = MakeItem("Fish");
    StackItem& alsoFlying = MakeItem("Wood");
    stack.AddItem(&flying);
    stack.AddItem(&alsoFlying);
    RunFrames(3);
    EXPECT_EQ(stack.TakeLastItem("Fish"), nullptr);
    EXPECT_EQ(stack.TakeFirstItem("Fish"), nullptr);
    EXPECT_EQ(stack.TakeLastItem("Wood"), &landed);  // not the later, flying Wood
    // With the landed Wood gone, two items still count towards the stack but neither can be taken,
    // so callers cannot treat a non-zero Count as a promise of an item.
    EXPECT_EQ(stack.TakeLastItem(), nullptr);
    EXPECT_EQ(stack.Count(), 2);
}

// Removal must also cancel the flight. An entry left behind would go on moving the item and report
// its landing later.
TEST_F(StackControllerTest, ItemRemovedBeforeLandingNeverLands) {
    StackController& stack = MakeStack();
    StackItem& item = MakeItem("Wood", {4, 0, 0});
    int landed = 0;
    auto sub = stack.onAddItem.Connect([&](StackItem&) { ++landed; });
    stack.AddItem(&item);
    // Five of the flight's 15 frames put the item about a third of the way, so its position
    // differs from both the start and the place it was heading for.
    RunFrames(5);
    const glm::vec3 whereItWas = item.transform().Position();
    stack.RemoveItem(item);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(stack.UpdateItems().empty());
    // Twice the flight time passes, enough for a flight that was not cancelled to end and be
    // noticed.
    RunFor(0.5);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(stack.TakeLastItem("Wood"), nullptr);
    EXPECT_TRUE(Near(item.transform().Position(), whereItWas));  // left where it was
}

TEST_F(StackControllerTest, RemovingAnItemOfAnotherStackDoesNothing) {
    StackController& a = MakeStack("A");
    StackController& b = MakeStack("B");
    StackItem& item = MakeItem("Gold");
    AddLanded(a, {&item});
    int removed = 0;
    auto sub = b.onRemoveItem.Connect([&](StackItem&) { ++removed; });
    // RemoveItem acts only on the stack's own items. If it cleared the received mark first, stack
    // A would be left holding an item that no longer counts as received.
    b.RemoveItem(item);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(a.LandedCount(), 1);
    EXPECT_TRUE(item.data->received);
}

// A destroyed landed item leaves an empty reference at its index, so the items after it keep their
// places: second stays at 1 and third at 2. Code that walks Items must therefore expect null
// entries.
TEST_F(StackControllerTest, ReOrderSnapsLandedItemsAndKeepsTheIndexOfDestroyedOnes) {
    StackController& stack = MakeStack();
    StackItem& first = MakeItem("Wood");
    StackItem& second = MakeItem("Wood");
    StackItem& third = MakeItem("Wood");
    AddLanded(stack, {&first, &second, &third});
    second.transform().SetPosition({9, 9, 9});
    third.transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    // The object is destroyed directly, bypassing RemoveItem, and a frame runs before the
    // reference is checked.
    engine().Destroy(&first.gameObject());
    RunFrames(1);
    ASSERT_FALSE(stack.Items()[0]);

    stack.ReOrder();
    EXPECT_TRUE(Near(second.transform().Position(), stack.PlacePosition(1)));
    EXPECT_TRUE(Near(third.transform().Position(), stack.PlacePosition(2)));
    // For unit quaternions a dot product of 1 means equal rotations, so third has lost the turn of
    // one radian given to it above.
    EXPECT_NEAR(glm::dot(third.transform().Rotation(), stack.PlaceRotation()), 1.0f, 1e-5f);
    EXPECT_EQ(stack.TakeFirstItem("Wood"), &second);  // the dead entry is skipped
}

// The stack point supplies the origin of the grid and the rotation of the items, while the grid's
// axes come from the stack itself.
TEST_F(StackControllerTest, PlacesFollowTheStackPointAndTheStackFrame) {
    StackController& stack = MakeStack();
    stack.transform().SetPosition({10, 0, 0});
    stack.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    platform::GameObject& point = engine().CreateObject("StackPoint", &stack.transform());
    point.transform().SetLocalPosition({0, 1, 0});
    // This turn must not affect the grid. If it did, the step of 0.4 would point 120 degrees round
    // and place 1 would lie near (10.35, 1, -0.2) instead of (10.4, 1, 0).
    point.transform().SetLocalEulerDegrees({0, 30, 0});
    stack.stackPoint = &point;
    // Index 1 is column 1: 0.4 along the stack's z, which the 90 degree turn maps to world +x.
    EXPECT_TRUE(Near(stack.PlacePosition(1), {10.4f, 1.0f, 0.0f}));
    EXPECT_NEAR(glm::dot(stack.PlaceRotation(), point.transform().Rotation()), 1.0f, 1e-5f);
}

// Clear has to deal with both states at once, so the stack starts with one landed item and one
// that is 3 frames into a 30 frame flight.
TEST_F(StackControllerTest, ClearWhileItemsFlyLeavesAnEmptyStackAndNothingLandsLater) {
    StackController& stack = MakeStack("Workshop", 10, 0.5f);
    StackItem& landed = MakeItem("Wood");
    AddLanded(stack, {&landed});
    StackItem& flying = MakeItem("Metal");
    stack.AddItem(&flying);
    RunFrames(3);
    int landings = 0;
    auto sub = stack.onAddItem.Connect([&](StackItem&) { ++landings; });
    // Clear destroys the items, so plain references to them would dangle afterwards. A Ref turns
    // false instead and can be tested.
    platform::Ref<StackItem> landedRef(&landed), flyingRef(&flying);

    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.LandedCount(), 0);
    EXPECT_TRUE(stack.UpdateItems().empty());
    EXPECT_FALSE(stack.IsFull());
    // Runs for twice the flight time, so a flight that outlived Clear would have landed by now.
    RunFor(1.0);
    EXPECT_EQ(landings, 0);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_FALSE(landedRef);
    EXPECT_FALSE(flyingRef);
    // The stack works on afterwards.
    StackItem& next = MakeItem("Fish");
    AddLanded(stack, {&next});
    EXPECT_EQ(stack.LandedCount(), 1);
    // The listener connected before Clear still hears this landing: clearing drops the items, not
    // the subscriptions.
    EXPECT_EQ(landings, 1);
}

// ClearForBattle ends flights early instead of dropping the items. They land in the order they
// were added, become children of the stack and can be taken.
TEST_F(StackControllerTest, ClearForBattleLandsEveryFlyingItemWhereItIsOnTheNextFrame) {
    StackController& stack = MakeStack("Queue", 10, 2.0f);
    StackItem& a = MakeItem("Client", {20, 0, 0});
    StackItem& b = MakeItem("Client", {30, 0, 0});
    stack.AddItem(&a);
    stack.AddItem(&b);
    RunFrames(6);
    std::vector<StackItem*> landed;
    auto sub = stack.onAddItem.Connect([&](StackItem& i) { landed.push_back(&i); });

    // The call itself moves nothing into the landed state; the next frame's update does. Code that
    // needs the items landed has to wait for that frame.
    stack.ClearForBattle();
    EXPECT_EQ(stack.UpdateItems().size(), 2u);  // nothing else changes yet
    EXPECT_EQ(stack.LandedCount(), 0);
    RunFrames(1);
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[0], &a);
    EXPECT_EQ(landed[1], &b);
    EXPECT_TRUE(stack.UpdateItems().empty());
    EXPECT_EQ(a.transform().Parent(), &stack.transform());
    // Landed partway (7 frames of a 2 s flight), not at their places.
    EXPECT_GT(glm::distance(a.transform().Position(), stack.PlacePosition(0)), 10.0f);
    EXPECT_EQ(stack.TakeLastItem("Client"), &b);
}

// Init restores a saved stack: items are landed on return, without flights and without onAddItem,
// so listeners that count arrivals do not count restored items again.
TEST_F(StackControllerTest, InitBuildsLandedItemsFromTheRecordAtOnce) {
    core::StackData data;
    for (const char* type : {"Wood", "Fish", "Gold"}) {
        auto& record = core::AddRecord(data.itemData);
        record.type = type;
        record.collectableFromGround = true;
    }
    // Copies the list of record pointers, not the records, so the checks below can tell whether
    // Init kept the same objects.
    const auto records = data.itemData;
    StackController& stack = MakeStack();
    int landings = 0;
    auto sub = stack.onAddItem.Connect([&](StackItem&) { ++landings; });

    stack.Init(data);
    // Compares addresses: the stack works on the caller's StackData, which therefore has to stay
    // alive for as long as the stack uses it.
    EXPECT_EQ(&stack.Data(), &data);
    ASSERT_EQ(stack.LandedCount(), 3);
    EXPECT_TRUE(stack.UpdateItems().empty());
    EXPECT_EQ(landings, 0);
    ASSERT_EQ(data.itemData.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        StackItem* item = stack.Items()[at].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->data, records[at]);  // the very records, not copies
        EXPECT_EQ(data.itemData[at], records[at]);
        EXPECT_TRUE(item->data->received);
        EXPECT_FALSE(item->data->collectableFromGround);
        EXPECT_EQ(item->gameObject().name, records[at]->type);  // the template of its type
        EXPECT_EQ(item->transform().Parent(), &stack.transform());
        EXPECT_TRUE(Near(item->transform().Position(), stack.PlacePosition(i)));
    }
    // Items are added to the very record the stack was built from, so they are saved.
    StackItem& more = MakeItem("Metal");
    stack.AddItem(&more);
    // Metal is listed although it has only just taken off, because the record is written on the
    // add. A save made mid-flight therefore includes it.
    EXPECT_EQ(Types(stack), (std::vector<std::string>{"Wood", "Fish", "Gold", "Metal"}));
    EXPECT_EQ(data.itemData.size(), 4u);
}

// An unknown type is logged as an error, yet the record still gets a usable item. Dropping it
// would lose the entry from the saved data.
TEST_F(StackControllerTest, InitKeepsARecordWhoseTypeHasNoTemplate) {
    core::StackData data;
    core::AddRecord(data.itemData).type = "Anchor";
    StackController& stack = MakeStack();
    platform::ScopedLogCapture log(false);
    stack.Init(data);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Anchor"));
    ASSERT_EQ(stack.LandedCount(), 1);
    EXPECT_EQ(data.itemData.size(), 1u);
    EXPECT_EQ(stack.TakeLastItem("Anchor")->data->type, "Anchor");
}

TEST_F(StackControllerTest, ReInitReplacesWhatTheStackHeld) {
    core::StackData first, second;
    core::AddRecord(first.itemData).type = "Wood";
    core::AddRecord(second.itemData).type = "Fish";
    core::AddRecord(second.itemData).type = "Fish";
    StackController& stack = MakeStack();
    stack.Init(first);
    // Held as a Ref because the second Init destroys this item, and the test then checks that it
    // is gone and not merely forgotten.
    platform::Ref<StackItem> old = stack.Items()[0];
    stack.Init(second);
    RunFrames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(stack.LandedCount(), 2);
    EXPECT_EQ(Types(stack), (std::vector<std::string>{"Fish", "Fish"}));
}

TEST_F(StackControllerTest, StackPointOnTheStackItselfIsReportedOnce) {
    platform::ScopedLogCapture log(false);
    StackController& good = MakeStack("Good");
    good.stackPoint = &engine().CreateObject("Point", &good.transform());
    StackController& bad = MakeStack("PaymentStack");
    bad.stackPoint = &bad.gameObject();
    // The misconfiguration is reported during the first frame, without a call to Init. The count
    // of one also shows that the correctly set up stack logged nothing.
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Stack point must be different gameObject :PaymentStack"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    core::StackData data;
    // Init on the bad stack must not repeat the report, so the count stays at one.
    bad.Init(data);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_FALSE(bad.CheckConfiguration());
    EXPECT_TRUE(good.CheckConfiguration());
}

// AddItem on the new stack takes the item out of the old one first, with the old stack's removal
// event, so an item never belongs to two stacks.
TEST_F(StackControllerTest, AddingAnItemStillHeldElsewhereTakesItOutThere) {
    StackController& a = MakeStack("A");
    StackController& b = MakeStack("B");
    StackItem& item = MakeItem("Wood");
    AddLanded(a, {&item});
    int removedFromA = 0;
    auto sub = a.onRemoveItem.Connect([&](StackItem&) { ++removedFromA; });
    ASSERT_TRUE(b.AddItem(&item));
    EXPECT_EQ(removedFromA, 1);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(item.Stack(), &b);
}

// A flying item is not a child of the stack, so destroying the stack's object would not reach it
// through the hierarchy. The stack has to destroy it itself, or the item would be left hanging in
// the air.
TEST_F(StackControllerTest, DestroyingTheStackTakesItsFlyingItemsWithIt) {
    StackController& stack = MakeStack("Stack", 10, 1.0f);
    StackItem& flying = MakeItem("Gold");
    stack.AddItem(&flying);
    platform::Ref<StackItem> ref(&flying);
    engine().Destroy(&stack.gameObject());
    RunFrames(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace driftwood::stacks
