// A real view on the headless player, rendered offscreen: a popup template with a canvas, a canvas
// group, a close button that scales while pressed, show and hide fades and a widget, shown over a
// screen through the UI manager; an injected tap on its button hides it, and it shows again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "tests/ui/core/UIFixture.h"

namespace uitest {
namespace {

class RealViewTest : public UITest {
protected:
    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};

    void SetUp() override {
        UITest::SetUp();
        frame.AttachToLoop();
    }

    ::testing::AssertionResult Shows(int x, int y, engine::Color expected) {
        std::vector<std::uint8_t> pixels = output.ReadPixels();
        std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        const int actual[3] = {pixels[i], pixels[i + 1], pixels[i + 2]};
        const float want[3] = {expected.r, expected.g, expected.b};
        for (int c = 0; c < 3; ++c) {
            if (std::abs(actual[c] - static_cast<int>(want[c] * 255 + 0.5f)) > 4) {
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << actual[0] << ","
                                                     << actual[1] << "," << actual[2];
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(RealViewTest, APopupShownOverAScreenDrawsClosesOnItsButtonAndShowsAgain) {
    ASSERT_TRUE(Await(manager->ShowScreenAsync<LobbyScreen>()));
    engine::Ref<FadingPopup> popup = Show<FadingPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->FindWidget<CountingWidget>()->refreshes, 1);
    player.StepFrame();
    EXPECT_TRUE(Shows(20, 20, Colors::Screen));
    EXPECT_TRUE(Shows(270, 700, Colors::Panel));
    EXPECT_TRUE(Shows(270, 510, Colors::Button));

    // The press scales the button down; the release closes the popup.
    engine::Input::Injected().Press({270, 510});
    player.StepFrames(10);
    auto* button = popup->CloseButton();
    EXPECT_LT(button->GetTransform().LocalScale().x, 1.0f);
    engine::Input::Injected().Release({270, 510});
    player.StepFrame();
    EXPECT_FALSE(popup->IsActive());
    player.StepFrames(30);
    EXPECT_TRUE(Shows(270, 700, Colors::Screen));
    EXPECT_TRUE(Shows(270, 510, Colors::Screen));
    EXPECT_EQ(manager->OpenedPopupsCount(), 0);

    ASSERT_TRUE(Await(manager->ShowPopupAsync<FadingPopup>()));
    player.StepFrame();
    EXPECT_TRUE(Shows(270, 700, Colors::Panel));
    EXPECT_EQ(popup->FindWidget<CountingWidget>()->refreshes, 2);
}

TEST_F(RealViewTest, ThePopupsPanelGrowsInDuringItsShow) {
    ASSERT_TRUE(Await(manager->ShowScreenAsync<LobbyScreen>()));
    auto show = manager->ShowPopupAsync<FadingPopup>();
    FadingPopup* popup = nullptr;
    for (int i = 0; i < 10 && !manager->TryGetPopup(popup); ++i) {
        player.StepFrame();
    }
    ASSERT_NE(popup, nullptr);
    // Half way through the show the 300-pixel panel is smaller: its centre is drawn, its edges not.
    for (int i = 0; i < 60 && !popup->IsPlayingShowAnimation(); ++i) {
        player.StepFrame();
    }
    player.StepFrames(static_cast<int>(kFadeSeconds * 60.0f / 2.0f));
    ASSERT_FALSE(show.IsCompleted());
    auto* panel = popup->GetGameObject()
                      .GetTransform()
                      .GetChild(0)
                      .GetGameObject()
                      .GetComponent<engine::RectTransform>();
    float scale = panel->GetTransform().LocalScale().x;
    EXPECT_GT(scale, 0.2f);
    EXPECT_LT(scale, 0.8f);
    EXPECT_TRUE(Shows(270, 600, Colors::Panel));
    EXPECT_TRUE(Shows(270 - 140, 600, Colors::Screen));
    EXPECT_TRUE(Shows(270, 600 + 140, Colors::Screen));
    ASSERT_TRUE(Await(show));
    player.StepFrame();
    EXPECT_TRUE(Shows(270 - 140, 600, Colors::Panel));
}

}  // namespace
}  // namespace uitest
