#include "engine/reactive/Event.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(3, "z");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
}

TEST(AuthoredEventTest, PersistentListenersRunBeforeRuntimeOnes) {
    std::vector<std::string> calls;
    AuthoredEvent<int> event({[&](int v) { calls.push_back("p1:" + std::to_string(v)); },
                              [&](int v) { calls.push_back("p2:" + std::to_string(v)); }});
    auto runtime = event.AddListener([&](int v) { calls.push_back("r:" + std::to_string(v)); });
    EXPECT_EQ(event.GetPersistentEventCount(), 2);
    event.Invoke(4);
    event.RemoveListener(runtime);
    event.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"p1:4", "p2:4", "r:4", "p1:5", "p2:5"}));
}

}  // namespace
}  // namespace engine
