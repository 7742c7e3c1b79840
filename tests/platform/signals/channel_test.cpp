// Channels: register, raise, unregister by subscription.
#include "platform/signals/channel.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace driftwood::platform {
namespace {

// Listeners registered on a channel are called by Raise with its argument, or with none for a
// SignalChannel, for as long as their Subscription is connected. Unregister ends that through the
// handle and says whether the handle was one of its own.
TEST(ChannelTest, RaiseReachesRegisteredListenersUntilUnregistered) {
    IntChannel unlock("unlockEvent");
    SignalChannel battleStart("battleStartEvent");
    std::vector<int> slots;
    int starts = 0;
    Subscription slotSub = unlock.Register([&](int slot) { slots.push_back(slot); });
    Subscription startSub = battleStart.Register([&] { ++starts; });

    unlock.Raise(3);
    battleStart.Raise();
    EXPECT_TRUE(unlock.Unregister(slotSub));
    EXPECT_FALSE(slotSub.Connected());
    unlock.Raise(4);

    EXPECT_EQ(slots, (std::vector<int>{3}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(unlock.Name(), "unlockEvent");
}

TEST(ChannelTest, UnregisterRefusesASubscriptionOfAnotherChannel) {
    BoolChannel a("a");
    BoolChannel b("b");
    int calls = 0;
    Subscription sub = a.Register([&](bool) { ++calls; });
    // A refusal must leave the subscription untouched, which is why channel a is raised afterwards
    // and still reaches its listener.
    EXPECT_FALSE(b.Unregister(sub));
    a.Raise(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a.ListenerCount(), 1u);
}

}  // namespace
}  // namespace driftwood::platform
