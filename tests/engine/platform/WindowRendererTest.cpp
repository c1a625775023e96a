// The window backend draws the same composed frame as the offscreen one; the dummy video driver
// gives a window without a display.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

// The texture holds four opaque RGBA pixels, and at 2 pixels per unit the 2 x 2 sprite measures
// one world unit on each side before the object's scale.
std::shared_ptr<Sprite> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto texture = std::make_shared<Texture2D>();
    texture->width = texture->height = 2;
    for (int i = 0; i < 4; ++i) {
        texture->rgba.insert(texture->rgba.end(), {r, g, b, 255});
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = Rect(0, 0, 2, 2);
    sprite->pixelsPerUnit = 2;
    return sprite;
}

// SDL's stand-in drivers open windows nobody sees; the game takes them as no display at all.
TEST(WindowRenderer, StandInVideoDriversCountAsNoDisplay) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        // The third argument overwrites a value already in the environment, so the second pass
        // really switches from "offscreen" to "dummy".
        setenv("SDL_VIDEODRIVER", driver, 1);
        Player player;
        LogCapture log;
        EXPECT_EQ(Window::Open(), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Debug, "shows nothing"));
    }
    // The environment belongs to the whole process and SDL lets it override a hint of normal
    // priority, so a leftover value would reach the next test's `SDL_SetHint`.
    unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowRenderer, ComposesWorldThenCanvasOnTheWindow) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Player player;
    WindowSettings settings;
    settings.width = 80;
    settings.height = 40;
    settings.vsync = false;
    // Without this the dummy driver counts as no display and `Open` returns null, as the test
    // above expects.
    settings.allowInvisible = true;
    auto window = Window::Open(settings);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::Width(), window->DrawableSize().x);

    auto& camera = GameObject::Create("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>().SetOrthographicSize(2);  // 10 px per unit
    // Red is created first but has the higher sorting order. Drawing in creation order would leave
    // blue on top, so the red centre pixel proves that the order decides.
    for (auto [color, order] : {std::pair{Solid(255, 0, 0), 2}, std::pair{Solid(0, 0, 255), 1}}) {
        auto& go = GameObject::Create("Sprite");
        // Two units at 10 pixels each give a 20-pixel square in the middle, clear of both corners
        // sampled below.
        go.GetTransform().SetLocalScale({2, 2, 1});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(color);
        sr.SetSortingOrder(order);
    }
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& bar = GameObject::Create("Bar", &canvas);
    RectTransform::Of(bar).SetFixed({0, 0}, {10, 10}, {5, 5});
    bar.AddComponent<Image>().SetColor(Color::Green());

    FrameRenderer frame(window->GetRenderer());
    frame.SetClearColor(Color::Black());
    frame.AttachToLoop();
    player.StepFrame();
    auto pixels = window->GetRenderer().ReadPixels();
    Vector2Int size = window->GetRenderer().OutputSize();
    auto at = [&](int x, int y) {
        // Rows are stored top first while `at` counts y from the bottom, hence the flip. For an 80
        // x 40 output, (2, 2) is row 37, so its bytes start at (37 * 80 + 2) * 4 = 11848.
        std::size_t i = (static_cast<std::size_t>(size.y - 1 - y) * static_cast<std::size_t>(size.x) +
                         static_cast<std::size_t>(x)) *
                        4;
        return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    EXPECT_EQ(at(size.x / 2, size.y / 2), (std::array<int, 3>{255, 0, 0}));  // higher order on top
    EXPECT_EQ(at(2, 2), (std::array<int, 3>{0, 255, 0}));                    // canvas over the world
    EXPECT_EQ(at(size.x - 2, size.y - 2), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace engine
