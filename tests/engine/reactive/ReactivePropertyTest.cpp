#include "engine/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/reactive/CompositeDisposable.h"

namespace engine {
namespace {

TEST(ReactivePropertyTest, SubscribeDeliversCurrentThenOnlyChanges) {
    ReactiveProperty<int> property(5);
    std::vector<int> seen;
    property.Subscribe([&](int v) { seen.push_back(v); });
    property.SetValue(5);
    property.SetValue(6);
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
    EXPECT_EQ(pointerCalls, 3);

    ReactiveProperty<float> number(NAN);
    int numberCalls = 0;
    number.Subscribe([&](float) { ++numberCalls; });
    number.SetValue(NAN);
    number.SetValue(1.0f);
    EXPECT_EQ(numberCalls, 2);
}

TEST(ReactivePropertyTest, DisposedSubscriptionStopsAndIsSafeTwiceAndAfterSourceDied) {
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
        handle = property.Subscribe([&](int v) { seen.push_back(v); });
    }
    handle.Dispose();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
