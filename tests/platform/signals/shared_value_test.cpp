// Shared values: when notifications fire, what they carry, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
namespace {

// A shared value stores what Set gives it and then calls its listeners, with the plain new value
// first and the pair of new and old value after that. These tests record the calls in order to pin
// when a change counts as one: equal values are silent, and types that cannot be compared always
// notify. They also cover the routes around this, SetWithoutNotify and SetInitialValue, and a
// listener that sets the value again while it is being notified.
TEST(SharedValueTest, SetNotifiesNewValueThenHistoryOnlyOnChange) {
    SharedInt gold("playerGoldAmount", 5);
    std::vector<std::string> log;
    Subscription changed = gold.OnChanged([&](int v) { log.push_back("changed " + std::to_string(v)); });
    Subscription history = gold.OnChangedWithHistory([&](const IntChange& c) {
        log.push_back("history " + std::to_string(c.newValue) + "<-" + std::to_string(c.oldValue));
    });

    gold.Set(8);
    gold.Set(8);  // unchanged: silent
    // Add goes through the same comparison as Set: -3 takes 8 to 5 and notifies both listeners,
    // while adding 0 leaves 5 and stays silent.
    gold.Add(-3);
    gold.Add(0);
    EXPECT_EQ(gold.Value(), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"changed 8", "history 8<-5", "changed 5", "history 5<-8"}));
}

TEST(SharedValueTest, ResetReturnsToInitialAndNotifiesOnlyIfChanged) {
    SharedBool music("music", true);
    std::vector<bool> seen;
    Subscription sub = music.OnChanged([&](bool v) { seen.push_back(v); });
    // The value still equals its initial one, so there is nothing to announce.
    music.Reset();
    EXPECT_TRUE(seen.empty());
    music.Set(false);
    music.Reset();
    EXPECT_TRUE(music.Value());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    // Moves only the target of later resets.
    music.SetInitialValue(false);
    EXPECT_TRUE(music.Value());  // the current value is left alone
    music.Reset();
    EXPECT_FALSE(music.Value());
}

TEST(SharedValueTest, SetWithoutNotifyIsSilentAndLaterChangesCompareAgainstIt) {
    SharedFloat speed("speed", 1.0f);
    std::vector<float> seen;
    Subscription sub = speed.OnChanged([&](float v) { seen.push_back(v); });
    speed.SetWithoutNotify(2.5f);
    // Compared with the silently stored 2.5 and not with the 1.0 listeners last knew, so this is
    // no change and 3.0 is the first value they hear of.
    speed.Set(2.5f);
    speed.Set(3.0f);
    EXPECT_EQ(seen, (std::vector<float>{3.0f}));
    EXPECT_EQ(speed.InitialValue(), 1.0f);
}

TEST(SharedValueTest, VectorsCompareExactly) {
    SharedVector3 offset("offset", glm::vec3(0.0f));
    int calls = 0;
    Subscription sub = offset.OnChanged([&](const glm::vec3&) { ++calls; });
    offset.Set(glm::vec3(0.0f));
    // A millionth on one axis is enough to count as a change; there is no tolerance.
    offset.Set(glm::vec3(0.0f, 0.0f, 1e-6f));
    EXPECT_EQ(calls, 1);
}

TEST(SharedValueTest, ListenerThatSetsAgainDoesNotAlterWhatLaterListenersOfTheFirstChangeSee) {
    SharedInt health("health", 10);
    std::vector<int> second;
    std::vector<IntChange> history;
    Subscription clamp = health.OnChanged([&](int v) {
        if (v < 0) health.Set(0);
    });
    Subscription watch = health.OnChanged([&](int v) { second.push_back(v); });
    Subscription hist = health.OnChangedWithHistory([&](const IntChange& c) { history.push_back(c); });
    // Set(-2) calls clamp first, and clamp calls Set(0). That inner change runs through all
    // listeners with 0 before the outer one goes on to watch and hist with -2, although Value() is
    // already 0. Later listeners must therefore trust their argument and not assume that it is the
    // current value.
    health.Set(-2);
    EXPECT_EQ(health.Value(), 0);
    // The nested change to 0 is delivered inside the first one.
    EXPECT_EQ(second, (std::vector<int>{0, -2}));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].newValue, 0);
    EXPECT_EQ(history[0].oldValue, -2);
    EXPECT_EQ(history[1].newValue, -2);
    EXPECT_EQ(history[1].oldValue, 10);
}

// Has no operator==, which is what the test below depends on; adding one would make its second Set
// silent.
struct Model {
    int cups = 0;
};

TEST(SharedValueTest, TypesWithoutEqualityNotifyOnEverySet) {
    SharedValue<Model> user("user");
    int calls = 0;
    Subscription sub = user.OnChanged([&](const Model&) { ++calls; });
    user.Set(Model{});
    user.Set(Model{});
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace driftwood::platform
