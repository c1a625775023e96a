/*
 * Checks that a subscriber is not called with the value a property already holds, but gets each
 * later change until the subscription is disposed.
 */
#include "framework/util/ReactiveExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/reactive/ReactiveProperty.h"

namespace {

TEST(ReactiveExtensionsTest, OnlyChangesAfterSubscribingAreDelivered) {
    engine::ReactiveProperty<int> value(5);
    std::vector<int> received;
    auto subscription = framework::ReactiveExtensions::SubscribeWithoutInitial(
        value, [&](const int& v) { received.push_back(v); });
    EXPECT_TRUE(received.empty());
    value.SetValue(6);
    value.SetValue(7);
    subscription.Dispose();
    // Set after disposal, so 8 must not arrive.
    value.SetValue(8);
    EXPECT_EQ(received, (std::vector<int>{6, 7}));
}

}  // namespace
