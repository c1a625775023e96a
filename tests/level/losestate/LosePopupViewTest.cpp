// The authored lose popups drawn offscreen over a level-coloured background (the panel, the
// revive button in its ready and unavailable colours, the restart button, and the lobby button
// only where the popup allows it), and taps on their buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Selectable.h"
#include "level/popups/HealthLeftPopup.h"
#include "level/popups/TimeOutPopup.h"
#include "level/scene/GameViews.h"
#include "tests/level/support/LevelUiFixture.h"

namespace level {
namespace {

constexpr int W = 540;
constexpr int H = 1200;
constexpr engine::Color Background{0.9f, 0.8f, 0.2f, 1.0f};

class LosePopupViewTest : public leveltest::LevelUiFixture {
protected:
    void SetUp() override {
        // The names are listed in the catalog here; the builders are the game's own.
        auto unused = []() -> engine::GameObject& { return engine::GameObject::Create("unused"); };
        auto& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
        BuildScope({{"HealthLeftPopup", unused}, {"TimeOutPopup", unused}});
        GameViews::Register();
        frame.SetClearColor(Background);
        frame.AttachToLoop();
    }

    void TearDown() override {
        LevelUiFixture::TearDown();
        engine::Input::Reset();
    }

    void Draw() {
        for (int i = 0; i < 30; ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        pixels = output.ReadPixels();
    }
    // The colour at a point given as fractions of the screen, from the top left.
    engine::Color At(float fx, float fy) const {
        const int x = static_cast<int>(fx * W);
        const int y = static_cast<int>(fy * H);
        const std::size_t i = (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)) * 4;
        return engine::Color{pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    }

    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    std::vector<std::uint8_t> pixels;
};

// Points on the 1080 x 2400 reference layout, away from the buttons' labels.
constexpr float ButtonEdgeX = 0.2f;
constexpr float WatchY = 1050.0f / 2400.0f;
constexpr float RestartY = 1250.0f / 2400.0f;
constexpr float LobbyY = 1450.0f / 2400.0f;

TEST_F(LosePopupViewTest, HeartsPopupOfARegularLevelWithAVideoReady) {
    HealthLeftPopupData data;
    data.IsRewardReady = true;
    data.ShowMoveToLobbyButton = false;
    Await(Manager().ShowPopupAsync<HealthLeftPopup, HealthLeftPopupData>(data));
    Draw();
    EXPECT_TRUE(Near(At(ButtonEdgeX, WatchY), GameViews::WatchColor));
    EXPECT_TRUE(Near(At(ButtonEdgeX, RestartY), GameViews::ButtonColor));
    EXPECT_TRUE(Near(At(ButtonEdgeX, LobbyY), GameViews::PanelColor));
    EXPECT_TRUE(Near(At(0.12f, 0.5f), GameViews::PanelColor));
    // Outside the panel the level is dimmed by the shade.
    const engine::Color shaded = At(0.04f, 0.1f);
    EXPECT_FALSE(Near(shaded, Background));
    EXPECT_LT(shaded.r, Background.r * 0.6f);
}

TEST_F(LosePopupViewTest, TimeOutPopupWithoutAVideoShowsTheLobbyButton) {
    TimeOutPopupData data;
    data.IsRewardReady = false;
    data.ShowMoveToLobbyButton = true;
    data.RestoreSeconds = 60;
    Await(Manager().ShowPopupAsync<TimeOutPopup, TimeOutPopupData>(data));
    Draw();
    // The unavailable button is grey under the button's disabled tint, over the panel.
    const engine::Color tint = engine::ColorBlock{}.disabled;
    auto disabled = [&](float c, float panel) { return c * tint.r * tint.a + panel * (1.0f - tint.a); };
    const engine::Color grey = GameViews::UnavailableColor;
    const engine::Color panel = GameViews::PanelColor;
    EXPECT_TRUE(Near(At(ButtonEdgeX, WatchY), {disabled(grey.r, panel.r), disabled(grey.g, panel.g),
                                               disabled(grey.b, panel.b), 1.0f}));
    EXPECT_TRUE(Near(At(ButtonEdgeX, RestartY), GameViews::ButtonColor));
    EXPECT_TRUE(Near(At(ButtonEdgeX, LobbyY), GameViews::ButtonColor));
    TimeOutPopup* popup = nullptr;
    ASSERT_TRUE(Manager().TryGetPopup(popup));
    EXPECT_EQ(popup->RestoreSecondsString().Value(), "+60 sec");
}

// Taps on the authored buttons reach the popup's callbacks, once per show.
TEST_F(LosePopupViewTest, AuthoredButtonsCallTheirCallbacksOncePerShow) {
    std::vector<std::string> calls;
    HealthLeftPopupData data;
    data.IsRewardReady = true;
    data.ShowMoveToLobbyButton = true;
    data.OnRestartLevelClicked = [&calls] { calls.push_back("restart"); };
    data.OnRestoreLevelClicked = [&calls] { calls.push_back("watch"); };
    data.OnMoveToLobbyClicked = [&calls] { calls.push_back("lobby"); };
    auto tap = [this](float yFromTop) {
        // Screen points count from the bottom left.
        const engine::Vector2 at{0.5f * W, (1.0f - yFromTop) * H};
        engine::Input::Injected().Press(at);
        player.StepFrame(1.0 / 60.0);
        engine::Input::Injected().Release(at);
        player.StepFrame(1.0 / 60.0);
    };
    const std::pair<float, const char*> buttons[] = {
        {WatchY, "watch"}, {RestartY, "restart"}, {LobbyY, "lobby"}};
    for (const auto& [y, name] : buttons) {
        SCOPED_TRACE(name);
        calls.clear();
        Await(Manager().ShowPopupAsync<HealthLeftPopup, HealthLeftPopupData>(data));
        Draw();
        tap(y);
        tap(y);
        Draw();
        EXPECT_EQ(calls, std::vector<std::string>{name});
        HealthLeftPopup* popup = nullptr;
        ASSERT_TRUE(Manager().TryGetPopup(popup));
        EXPECT_FALSE(popup->IsActive());
    }
}

}  // namespace
}  // namespace level
