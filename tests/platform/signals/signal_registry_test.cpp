// SignalRegistry: one object per kind and name, found again, reset together.
#include "platform/signals/signal_registry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace driftwood::platform {
namespace {

// A registry makes an object on the first Get for a kind and name, and hands out the same one from
// then on, while Find looks without making and gives null. Callers hold on to references, so
// addresses must survive growth. ResetAll walks the shared values and puts each back to its
// initial value, notifying as an ordinary reset does.
TEST(SignalRegistryTest, SameNameGivesTheSameObjectAndAddressesStayStable) {
    SignalRegistry registry;
    EXPECT_EQ(registry.FindSharedInt("playerGoldAmount"), nullptr);
    SharedInt& gold = registry.GetSharedInt("playerGoldAmount");
    EXPECT_EQ(gold.Name(), "playerGoldAmount");
    for (int i = 0; i < 200; ++i) registry.GetSharedInt("filler" + std::to_string(i));  // forces rehashing
    // The reference taken before the 200 insertions must still be the registry's object. Storing
    // the values directly in a container that moves its elements would break this.
    EXPECT_EQ(&registry.GetSharedInt("playerGoldAmount"), &gold);
    EXPECT_EQ(registry.FindSharedInt("playerGoldAmount"), &gold);

    // Names are per kind.
    EXPECT_EQ(registry.FindIntChannel("playerGoldAmount"), nullptr);
    IntChannel& channel = registry.GetIntChannel("playerGoldAmount");
    EXPECT_EQ(registry.FindIntChannel("playerGoldAmount"), &channel);
    IntList& prices = registry.GetIntList("prices");
    EXPECT_EQ(registry.FindIntList("prices"), &prices);
}

struct Payload {
    int id = 0;
};

// A kind is the full C++ type, so a game's own payload needs no named accessor. The last lookup
// uses the same name with Channel<int> and must find nothing, and not the Payload channel under a
// wrong type.
TEST(SignalRegistryTest, GameKindsUseTheGenericAccessors) {
    SignalRegistry registry;
    using PayloadChannel = Channel<Payload>;
    PayloadChannel& channel = registry.Get<PayloadChannel>("itemTransferEvent");
    EXPECT_EQ(registry.Find<PayloadChannel>("itemTransferEvent"), &channel);
    EXPECT_EQ(registry.Find<Channel<int>>("itemTransferEvent"), nullptr);
}

TEST(SignalRegistryTest, ResetAllRestoresEverySharedValueAndNotifies) {
    SignalRegistry registry;
    SharedInt& gold = registry.GetSharedInt("gold");
    SharedBool& sound = registry.GetSharedBool("sound");
    SharedValue<Payload>& model = registry.Get<SharedValue<Payload>>("model");
    gold.SetInitialValue(3);
    sound.SetInitialValue(true);
    gold.Set(50);
    // Now equal to its initial value, so the reset has nothing to change here.
    sound.Set(true);
    model.Set(Payload{7});

    std::vector<int> seen;
    // Connected after the sets above, so the single 3 in seen comes from ResetAll and not from
    // setting 50.
    Subscription sub = gold.OnChanged([&](int v) { seen.push_back(v); });
    registry.ResetAll();
    EXPECT_EQ(gold.Value(), 3);
    EXPECT_TRUE(sound.Value());
    // No initial value was set for the model, so it falls back to a default Payload, with id 0.
    EXPECT_EQ(model.Value().id, 0);
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

}  // namespace
}  // namespace driftwood::platform
