// Signal and Subscription: order, changes to the listener list during a raise, handle lifetimes.
#include "platform/signals/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace driftwood::platform {
namespace {

// Raise calls the connected listeners in the order they were connected, each held by a
// Subscription whose reset or destruction takes the listener out. Most of the tests change that
// list while a raise is running: a listener removed before its turn is skipped, and one added
// waits for the next raise. The rest cover lifetimes, with a handle outliving its signal, a signal
// destroyed by its own listener, and handles moved or collected in a bag.
TEST(SignalTest, ListenersRunInConnectionOrderWithTheRaisedArguments) {
    Signal<int, const std::string&> signal;
    std::vector<std::string> calls;
    Subscription a =
        signal.Connect([&](int n, const std::string& s) { calls.push_back("a" + s + std::to_string(n)); });
    Subscription b =
        signal.Connect([&](int n, const std::string& s) { calls.push_back("b" + s + std::to_string(n)); });
    signal.Raise(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"ax7", "bx7"}));
}

TEST(SignalTest, DestroyingOrResettingTheSubscriptionUnregisters) {
    Signal<> signal;
    int calls = 0;
    {
        Subscription scoped = signal.Connect([&] { ++calls; });
        signal.Raise();
    }
    Subscription reset = signal.Connect([&] { ++calls; });
    EXPECT_TRUE(reset.Connected());
    reset.Reset();
    EXPECT_FALSE(reset.Connected());
    reset.Reset();  // twice is harmless
    signal.Raise();
    EXPECT_EQ(calls, 1);
    // The count shows that the listeners are gone from the signal and not just skipped; the single
    // call came from the raise inside the block.
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

// Listeners 0..3; listener 1 performs `action` when it runs, in the first raise only.
struct RaiseFixture {
    // Declared first and so destroyed last, after the subscriptions that refer to it.
    Signal<> signal;
    std::vector<int> calls;
    std::vector<Subscription> subs;
    std::optional<Subscription> added;
    explicit RaiseFixture(std::function<void(RaiseFixture&)> action) {
        for (int i = 0; i < 4; ++i) {
            // The listener captures this, so a fixture must stay where it was built; a copy or
            // move would leave the listeners writing to the old object.
            subs.push_back(signal.Connect([this, i, action] {
                calls.push_back(i);
                // The size is 2 at this point of the first raise because listeners 0 and 1 have
                // each just pushed their number.
                if (i == 1 && calls.size() == 2) action(*this);
            }));
        }
    }
};

TEST(SignalTest, ChangesDuringARaiseFollowTheSnapshotRules) {
    struct Case {
        const char* name;
        std::function<void(RaiseFixture&)> action;
        std::vector<int> first;
        std::vector<int> second;
    };
    // Each row gives the calls of the raise in which the action runs and of the one after. In "all
    // at once" listener 1 destroys every subscription, including its own while it is still
    // running, so the signal must keep the running callable alive and then call neither 2 nor 3.
    const std::vector<Case> cases = {
        {"self", [](RaiseFixture& f) { f.subs[1].Reset(); }, {0, 1, 2, 3}, {0, 2, 3}},
        {"later one is not called", [](RaiseFixture& f) { f.subs[2].Reset(); }, {0, 1, 3}, {0, 1, 3}},
        {"earlier one", [](RaiseFixture& f) { f.subs[0].Reset(); }, {0, 1, 2, 3}, {1, 2, 3}},
        {"all at once", [](RaiseFixture& f) { f.subs.clear(); }, {0, 1}, {}},
        {"connect waits for the next raise",
         [](RaiseFixture& f) { f.added = f.signal.Connect([&f] { f.calls.push_back(9); }); },
         {0, 1, 2, 3},
         {0, 1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaiseFixture f(c.action);
        f.signal.Raise();
        EXPECT_EQ(f.calls, c.first);
        f.calls = {100};  // keeps listener 1 from acting again
        f.signal.Raise();
        // Drops the 100 put in above, leaving only what the second raise added.
        f.calls.erase(f.calls.begin());
        EXPECT_EQ(f.calls, c.second);
    }
}

TEST(SignalTest, NestedRaiseRunsInsideAndOuterRaiseResumes) {
    Signal<int> signal;
    std::vector<int> calls;
    Subscription first = signal.Connect([&](int depth) {
        calls.push_back(10 + depth);
        if (depth == 0) signal.Raise(1);
    });
    Subscription second = signal.Connect([&](int depth) { calls.push_back(20 + depth); });
    // The outer raise calls first (10), whose inner raise runs both listeners to the end (11, 21)
    // before the outer one reaches second (20).
    signal.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{10, 11, 21, 20}));
}

TEST(SignalTest, ListenerDisconnectedInANestedRaiseIsSkippedByTheOuterOne) {
    Signal<int> signal;
    std::vector<int> calls;
    // Declared ahead of its Connect so that the listener can capture the handle and reset itself
    // through it.
    Subscription second;
    Subscription first = signal.Connect([&](int depth) {
        calls.push_back(10 + depth);
        if (depth == 0) signal.Raise(1);
    });
    second = signal.Connect([&](int depth) {
        calls.push_back(20 + depth);
        second.Reset();
    });
    // The order is 10, then 11 and 21 from the inner raise, where second disconnects itself. The
    // outer raise still had second ahead of it and must check again before calling, or 20 would
    // follow.
    signal.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{10, 11, 21}));
}

TEST(SignalTest, SubscriptionOutlivingItsSignalIsHarmless) {
    Subscription sub;
    {
        Signal<int> signal;
        // The block ends with the handle still alive, so it has to notice that its signal is gone
        // and not reach into it.
        sub = signal.Connect([](int) {});
        EXPECT_TRUE(sub.Connected());
    }
    EXPECT_FALSE(sub.Connected());
    sub.Reset();
}

TEST(SignalTest, SignalDestroyedByItsOwnListenerStopsDelivery) {
    auto signal = std::make_unique<Signal<>>();
    int laterCalls = 0;
    // Destroys the signal while its Raise is still on the stack. After this listener returns,
    // Raise must not touch the signal's own members, and later must not be called.
    Subscription killer = signal->Connect([&] { signal.reset(); });
    Subscription later = signal->Connect([&] { ++laterCalls; });
    signal->Raise();
    EXPECT_EQ(laterCalls, 0);
    EXPECT_FALSE(later.Connected());
}

TEST(SignalTest, MovedSubscriptionKeepsTheListenerAndTheSourceIsEmpty) {
    Signal<> signal;
    int calls = 0;
    Subscription source = signal.Connect([&] { ++calls; });
    Subscription moved = std::move(source);
    EXPECT_FALSE(source.Connected());  // NOLINT(bugprone-use-after-move)
    source.Reset();                    // must not unregister the moved listener
    signal.Raise();
    EXPECT_EQ(calls, 1);

    Subscription other = signal.Connect([&] { calls += 100; });
    other = std::move(moved);  // assigning over a live handle drops its listener
    signal.Raise();
    // Goes from 1 to 2, so the moved listener ran once more; had the listener adding 100 survived
    // the assignment, the total would be 102.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalTest, BagUnregistersEverythingItHolds) {
    Signal<> a;
    Signal<int> b;
    int calls = 0;
    SubscriptionBag bag;
    // Connect returns a temporary Subscription that would unregister at the end of the statement
    // if the bag did not take it over.
    bag.Add(a.Connect([&] { ++calls; }));
    // Handles of signals with different argument types share one bag, since Subscription does not
    // depend on them.
    bag += b.Connect([&](int) { ++calls; });
    EXPECT_EQ(bag.Count(), 2u);
    bag.Clear();
    a.Raise();
    b.Raise(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(bag.Empty());
}

}  // namespace
}  // namespace driftwood::platform
