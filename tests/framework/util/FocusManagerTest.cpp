/*
 * Checks that losing focus sets the engine and tween time scales to 0 and that regaining it brings
 * back the values saved at the loss. The fixture puts the component into a running player, and the
 * tests drive it through application focus events alone.
 */
#include "framework/util/FocusManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace {

using Scales = std::pair<float, float>;  // engine, tween

Scales CurrentScales() {
    return {engine::Time::TimeScale(), engine::TweenManager::TimeScale()};
}

class FocusManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::GameObject::Create("Focus").AddComponent<framework::FocusManager>(); }
    // The tween scale is static, so a value such as 5 would carry over into the next test if it
    // were not set back here.
    void TearDown() override {
        engine::Application::Reset();
        engine::TweenManager::SetTimeScale(1.0f);
    }
    engine::Player player;
};

TEST_F(FocusManagerTest, LossFreezesBothScalesAndGainRestoresThem) {
    engine::Time::SetTimeScale(1.0f);
    engine::TweenManager::SetTimeScale(5.0f);
    std::vector<Scales> seen;
    engine::Application::RaiseFocus(false);
    seen.push_back(CurrentScales());
    engine::Application::RaiseFocus(true);
    seen.push_back(CurrentScales());
    EXPECT_EQ(seen, (std::vector<Scales>{{0.0f, 0.0f}, {1.0f, 5.0f}}));
}

TEST_F(FocusManagerTest, AGainBeforeAnyLossSetsOne) {
    engine::Time::SetTimeScale(0.5f);
    engine::TweenManager::SetTimeScale(2.0f);
    // With no earlier loss the manager falls back to 1 for both scales, overwriting 0.5 and 2.
    engine::Application::RaiseFocus(true);
    EXPECT_EQ(CurrentScales(), Scales(1.0f, 1.0f));
}

TEST_F(FocusManagerTest, ASecondLossInARowKeepsTheFirstSavedScales) {
    engine::Time::SetTimeScale(0.5f);
    engine::TweenManager::SetTimeScale(5.0f);
    engine::Application::RaiseFocus(false);
    // Both scales are already 0 here. Saving them again would make the next gain restore 0 and
    // leave time frozen.
    engine::Application::RaiseFocus(false);
    EXPECT_EQ(CurrentScales(), Scales(0.0f, 0.0f));
    engine::Application::RaiseFocus(true);
    EXPECT_EQ(CurrentScales(), Scales(0.5f, 5.0f));

    // The next loss saves afresh.
    engine::TweenManager::SetTimeScale(1.0f);
    engine::Application::RaiseFocus(false);
    engine::Application::RaiseFocus(true);
    EXPECT_EQ(CurrentScales(), Scales(0.5f, 1.0f));
}

}  // namespace
