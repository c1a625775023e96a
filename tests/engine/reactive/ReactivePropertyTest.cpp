/*
 * Pins down which values a ReactiveProperty delivers, to which observers and in what order, by
 * letting observers record their calls and comparing the records. The first suite covers plain
 * use: equality, forced notification, disposal and completion. The reentrancy suite sets,
 * subscribes, disposes, destroys or throws from inside a callback. There the stored value moves at
 * once, while its notification waits until the running delivery has reached the other observers.
 */
#include "engine/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ReactivePropertyTest, SubscribeDeliversCurrentThenOnlyChanges) {
    ReactiveProperty<int> property(5);
    std::vector<int> seen;
    property.Subscribe([&](int v) { seen.push_back(v); });
    property.SetValue(5);
    property.SetValue(6);
    // With an argument, Value is a setter under the same equality rule: 6 repeats the stored value
    // and is dropped, 7 is delivered.
    property.Value(6);
    property.Value(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(property.Value(), 7);
}

TEST(ReactivePropertyTest, ForceNotifyDeliversUnchangedValue) {
    ReactiveProperty<int> property(3);
    std::vector<int> seen;
    property.Subscribe([&](int v) { seen.push_back(v); });
    property.SetValueAndForceNotify(3);
    property.SetValueAndForceNotify(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3, 3}));
}

TEST(ReactivePropertyTest, PointersCompareByIdentityAndNanEqualsNan) {
    auto first = std::make_shared<std::string>("a");
    auto twin = std::make_shared<std::string>("a");
    ReactiveProperty<std::shared_ptr<std::string>> pointer;
    int pointerCalls = 0;
    pointer.Subscribe([&](const auto&) { ++pointerCalls; });
    pointer.SetValue(first);
    pointer.SetValue(first);
    pointer.SetValue(twin);  // equal text, another object
    // Null on subscribing, then first once, then twin make three calls; the repeated first is
    // dropped.
    EXPECT_EQ(pointerCalls, 3);

    ReactiveProperty<float> number(NAN);
    int numberCalls = 0;
    number.Subscribe([&](float) { ++numberCalls; });
    number.SetValue(NAN);
    number.SetValue(1.0f);
    // NaN never equals itself under ==, so a plain comparison would count a third call here. Only
    // the initial NaN and 1.0f are expected.
    EXPECT_EQ(numberCalls, 2);
}

TEST(ReactivePropertyTest, DisposedSubscriptionStopsAndIsSafeTwiceAndAfterSourceDied) {
    // Declared outside the block so that the handle outlives the property and the last Dispose
    // runs with its source gone.
    Disposable handle;
    std::vector<int> seen;
    {
        ReactiveProperty<int> property(1);
        handle = property.Subscribe([&](int v) { seen.push_back(v); });
        property.SetValue(2);
        handle.Dispose();
        handle.Dispose();
        property.SetValue(3);
        EXPECT_FALSE(property.HasObservers());
        // The 3 was stored while nobody listened; this new subscription's initial delivery is what
        // logs it.
        handle = property.Subscribe([&](int v) { seen.push_back(v); });
    }
    handle.Dispose();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(ReactivePropertyTest, DisposeCompletesObserversAndLaterSubscribers) {
    ReactiveProperty<int> property(1);
    std::vector<std::string> log;
    property.Subscribe([&](int v) { log.push_back(std::to_string(v)); }, [&] { log.push_back("done"); });
    property.Dispose();
    property.Dispose();
    // A disposed property still stores the value but delivers it to nobody, so "2" is missing from
    // the log.
    property.SetValue(2);
    EXPECT_EQ(property.Value(), 2);
    property.Subscribe([&](int v) { log.push_back(std::to_string(v)); }, [&] { log.push_back("late done"); });
    EXPECT_EQ(log, (std::vector<std::string>{"1", "done", "late done"}));
}

// Observers that log "<name><value>" so the order of deliveries is visible.
struct Recorder {
    std::vector<std::string> log;
    // The returned callable points back at this Recorder and keeps its own copy of the name, so
    // the Recorder must stay in place for as long as the callable can run.
    std::function<void(const int&)> Named(std::string name) {
        return [this, name](int v) { log.push_back(name + std::to_string(v)); };
    }
};

TEST(ReactivePropertyReentrancyTest, SetInsideOwnNotificationIsDeliveredAfterToEveryone) {
    ReactiveProperty<int> property(0);
    Recorder recorder;
    std::vector<int> seenByLastDuringFirst;
    property.Subscribe([&](int v) {
        recorder.log.push_back("a" + std::to_string(v));
        if (v == 1) {
            property.SetValue(2);
            // The value moved at once; its notification waits for the current one.
            recorder.log.push_back("a-after-set" + std::to_string(property.Value()));
        }
    });
    property.Subscribe(recorder.Named("b"));
    property.Subscribe([&](int v) {
        recorder.log.push_back("c" + std::to_string(v));
        seenByLastDuringFirst.push_back(property.Value());
    });
    // Drops the three initial zeros, so the record starts with the set below.
    recorder.log.clear();
    property.SetValue(1);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"a1", "a-after-set2", "b1", "c1", "a2", "b2", "c2"}));
    EXPECT_EQ(seenByLastDuringFirst.back(), 2);
}

TEST(ReactivePropertyReentrancyTest, LongChainOfSelfSetsRunsWithoutRecursion) {
    constexpr int kSteps = 100'000;
    ReactiveProperty<int> property(0);
    // One below the initial 0, so that the first delivery also passes the v == last + 1 check.
    int last = -1;
    int deliveries = 0;
    bool inOrder = true;
    property.Subscribe([&](int v) {
        inOrder = inOrder && v == last + 1;
        last = v;
        ++deliveries;
        // v > 0 keeps the initial 0 from starting the chain inside Subscribe, and the upper bound
        // ends it at kSteps. A nested call per step would go 100,000 levels deep, so the queue has
        // to be drained in a loop.
        if (v > 0 && v < kSteps) {
            property.SetValue(v + 1);
        }
    });
    property.SetValue(1);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(last, kSteps);
    EXPECT_EQ(deliveries, kSteps + 1);
}

TEST(ReactivePropertyReentrancyTest, ChainThroughOtherPropertiesIsSynchronous) {
    constexpr int kLength = 1000;
    std::vector<std::unique_ptr<ReactiveProperty<int>>> chain;
    for (int i = 0; i < kLength; ++i) {
        chain.push_back(std::make_unique<ReactiveProperty<int>>(0));
    }
    for (int i = 0; i + 1 < kLength; ++i) {
        // Each link passes on its value plus one: 1 in the first property becomes 2 in the second
        // and 1000 in the last. The raw pointer stays valid because chain owns the properties
        // until the test ends.
        chain[i]->SubscribeWithoutInitial([next = chain[i + 1].get()](int v) { next->SetValue(v + 1); });
    }
    chain.front()->SetValue(1);
    EXPECT_EQ(chain.back()->Value(), kLength);
}

TEST(ReactivePropertyReentrancyTest, DisposingSubscriptionsDuringDelivery) {
    ReactiveProperty<int> property(0);
    Recorder recorder;
    Disposable self;
    Disposable later;
    self = property.SubscribeWithoutInitial([&](int v) {
        recorder.log.push_back("a" + std::to_string(v));
        self.Dispose();
        later.Dispose();
    });
    property.SubscribeWithoutInitial(recorder.Named("b"));
    later = property.SubscribeWithoutInitial(recorder.Named("c"));
    property.SubscribeWithoutInitial(recorder.Named("d"));
    property.SetValue(1);
    property.SetValue(2);
    // c was subscribed when 1 went out but was disposed before its turn, so it gets nothing. a
    // finishes its running call and misses 2.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"a1", "b1", "d1", "b2", "d2"}));
}

TEST(ReactivePropertyReentrancyTest, ObserverSubscribedDuringDeliveryGetsCurrentValueOnce) {
    ReactiveProperty<int> property(0);
    Recorder recorder;
    property.SubscribeWithoutInitial([&](int v) {
        recorder.log.push_back("a" + std::to_string(v));
        if (v == 1) {
            property.Subscribe(recorder.Named("new"));
        }
    });
    property.SubscribeWithoutInitial(recorder.Named("b"));
    property.SetValue(1);
    property.SetValue(2);
    // "new" gets 1 from Subscribe itself, inside a's call, and the pass already under way does not
    // repeat it. For 2 it comes last, in subscription order.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"a1", "new1", "b1", "a2", "b2", "new2"}));
}

TEST(ReactivePropertyReentrancyTest, SetInsideInitialDeliveryIsQueuedBehindIt) {
    ReactiveProperty<int> property(1);
    Recorder recorder;
    property.SubscribeWithoutInitial(recorder.Named("old"));
    property.Subscribe([&](int v) {
        recorder.log.push_back("new" + std::to_string(v));
        if (v == 1) {
            property.SetValue(2);
            recorder.log.push_back("set");
        }
    });
    // SetValue stores 2 and returns, hence "set" before any 2. Once the initial call ends, 2 goes
    // out in subscription order, old first.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"new1", "set", "old2", "new2"}));
}

TEST(ReactivePropertyReentrancyTest, PropertyDestroyedByItsOwnObserver) {
    auto property = std::make_unique<ReactiveProperty<std::string>>("start");
    std::vector<std::string> log;
    property->SubscribeWithoutInitial([&](const std::string& v) {
        log.push_back("a" + v);
        // Queued behind "x" and discarded when the next line destroys the property, so neither
        // "aqueued" nor "bx" is logged.
        property->SetValue("queued");
        property.reset();
    });
    Disposable second =
        property->SubscribeWithoutInitial([&](const std::string& v) { log.push_back("b" + v); });
    property->SetValue("x");
    second.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"ax"}));
}

TEST(ReactivePropertyReentrancyTest, ThrowingObserverDoesNotStarveTheOthers) {
    ReactiveProperty<int> property(0);
    Recorder recorder;
    property.SubscribeWithoutInitial([](int v) {
        if (v == 1) {
            throw std::runtime_error("boom");
        }
    });
    property.SubscribeWithoutInitial(recorder.Named("b"));
    // b still receives 1, and the exception then reaches the caller of SetValue.
    EXPECT_THROW(property.SetValue(1), std::runtime_error);
    property.SetValue(2);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"b1", "b2"}));

    // An observer that throws on its initial value is not left attached without a handle.
    EXPECT_THROW(property.Subscribe([](int) { throw std::runtime_error("rejected"); }), std::runtime_error);
    property.SetValue(3);
    EXPECT_EQ(recorder.log.back(), "b3");
    // A fresh property, because the first one still has its two regular observers and HasObservers
    // could not show whether the rejected one stayed.
    ReactiveProperty<int> lone(0);
    EXPECT_THROW(lone.Subscribe([](int) { throw std::runtime_error("rejected"); }), std::runtime_error);
    EXPECT_FALSE(lone.HasObservers());
}

}  // namespace
}  // namespace engine
