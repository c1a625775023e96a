/*
 * Checks that the height helper returns the raw size delta of a rect.
 */
#include "framework/util/RectExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace {

TEST(RectExtensionsTest, HeightIsTheSizeDeltaNotTheLaidOutHeight) {
    engine::Player player;
    auto& parent = engine::GameObject::Create("Panel");
    engine::RectTransform::Of(parent).SetSizeDelta({300.0f, 500.0f});
    auto& child = engine::GameObject::Create("Stretched", &parent);
    auto& rect = engine::RectTransform::Of(child);
    // Anchors spanning the parent make the size delta an inset: -40 against a parent height of 500
    // lays out as 460, yet -40 is expected.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({-20.0f, -40.0f});
    EXPECT_FLOAT_EQ(framework::RectExtensions::GetHeight(rect), -40.0f);
}

}  // namespace
