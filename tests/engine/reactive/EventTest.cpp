/*
 * Pins down the order and lifetime rules of `Event` and `AuthoredEvent` by letting handlers write
 * to a shared log or counter and comparing the result. The hard cases are handlers that subscribe,
 * unsubscribe, raise again, throw or destroy the event while it is being raised. `AuthoredEvent`
 * adds a split between persistent listeners, which run first and travel with copies, and runtime
 * ones, which do neither.
 */
#include "engine/reactive/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reactive/AuthoredEvent.h"

namespace engine {
namespace {

TEST(EventTest, RaisesInSubscriptionOrderAndTracksSubscribers) {
    Event<int, std::string> event;
    EXPECT_FALSE(event.HasSubscribers());
    std::vector<std::string> calls;
    auto first =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    auto second =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    EXPECT_TRUE(event.HasSubscribers());
    event.Raise(1, "x");
    first.Dispose();
    event.Raise(2, "y");
    second.Dispose();
    // A second dispose of the same handle must do nothing.
    second.Dispose();
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(3, "z");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
}

// Raising 1 logs a1, then the first handler's nested raise logs a2, c2 and new2 before the outer
// raise goes on to c1.
TEST(EventTest, HandlersChangingTheEventDuringARaise) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared empty ahead of the first handler, which captures it by reference and needs it
    // before the subscription it will hold exists.
    Disposable later;
    event.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        if (v == 1) {
            // The outer raise has not reached this handler yet, and disposing it now keeps it from
            // hearing even the 1 already under way.
            later.Dispose();
            event.Subscribe([&](int w) { calls.push_back("new" + std::to_string(w)); });
            event.Raise(2);  // nested raises run at once
        }
    });
    later = event.Subscribe([&](int v) { calls.push_back("later" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Raise(1);
    // The new handler joined before the nested raise began, so it hears 2 but not the outer 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "c2", "new2", "c1"}));
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "c3", "new3"}));
}

TEST(EventTest, EventDestroyedDuringRaiseAndThrowingHandler) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    event->Subscribe([&] {
        ++calls;
        // Destroys the event while its own handler runs. The raise must end there without calling
        // the second handler, so the count stays at 1.
        event.reset();
    });
    Disposable second = event->Subscribe([&] { ++calls; });
    event->Raise();
    // The handle outlives its event, and disposing it then must be harmless.
    second.Dispose();
    EXPECT_EQ(calls, 1);

    Event<> throwing;
    throwing.Subscribe([] { throw std::runtime_error("boom"); });
    throwing.Subscribe([&] { ++calls; });
    EXPECT_THROW(throwing.Raise(), std::runtime_error);
    // The count was 1 before this raise, so 2 means the second handler still ran although the
    // first threw; the exception reaches the caller only afterwards.
    EXPECT_EQ(calls, 2);
}

TEST(AuthoredEventTest, PersistentListenersRunBeforeRuntimeOnes) {
    std::vector<std::string> calls;
    AuthoredEvent<int> event({[&](int v) { calls.push_back("p1:" + std::to_string(v)); }});
    auto runtime = event.AddListener([&](int v) { calls.push_back("r:" + std::to_string(v)); });
    // Added after the runtime listener, yet it runs before it: the kind of listener outranks the
    // time of adding.
    event.AddPersistentListener([&](int v) { calls.push_back("p2:" + std::to_string(v)); });
    EXPECT_EQ(event.GetPersistentEventCount(), 2);
    event.Invoke(4);
    event.RemoveListener(runtime);
    event.RemoveListener(runtime);
    event.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"p1:4", "p2:4", "r:4", "p1:5", "p2:5"}));
}

TEST(AuthoredEventTest, RemoveAllKeepsPersistentAndCopiesTakeOnlyPersistent) {
    int persistent = 0;
    int runtime = 0;
    AuthoredEvent<> event({[&] { ++persistent; }});
    EXPECT_TRUE(event.HasListeners());
    event.AddListener([&] { ++runtime; });
    // The copy leaves the runtime listener behind, so invoking it raises `persistent` to 1 and
    // `runtime` stays 0.
    AuthoredEvent<> clone = event;
    clone.Invoke();
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 0);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(persistent, 2);
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(event.GetPersistentEventCount(), 1);
}

TEST(AuthoredEventTest, ListenersChangingTheEventDuringInvoke) {
    std::vector<std::string> calls;
    AuthoredEvent<> event;
    ListenerHandle second;
    event.AddPersistentListener([&] {
        calls.push_back("p");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
        // Replaces the list that holds the running listener. The current `Invoke` goes on with r1
        // and calls neither "replaced" nor "added"; both wait for the next one, while the removal
        // of `second` counts at once and r2 is never logged.
        event.SetPersistentListeners({[&] { calls.push_back("replaced"); }});
    });
    event.AddListener([&] { calls.push_back("r1"); });
    second = event.AddListener([&] { calls.push_back("r2"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"p", "r1", "replaced", "r1", "added"}));
}

}  // namespace
}  // namespace engine
