// Frame cost of the offscreen software renderer at the phone window's size: a level picture,
// 300 sprites from a few shared textures and a HUD of images and texts, composed and drawn as one
// frame. The frames-per-second counter is the figure to compare with 60.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace {

using namespace engine;

// Makes a gradient texture and a sprite covering all of it. The casts wrap modulo 256, so x = 100
// with seed 20 gives 320, stored as 64. Alpha is 255 throughout.
std::shared_ptr<Sprite> Pattern(int w, int h, float ppu, std::uint8_t seed) {
    auto texture = std::make_shared<Texture2D>();
    texture->width = w;
    texture->height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texture->rgba.insert(texture->rgba.end(), {static_cast<std::uint8_t>(x * 3 + seed),
                                                       static_cast<std::uint8_t>(y * 2 + seed),
                                                       static_cast<std::uint8_t>(seed * 7), 255});
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

void BM_Frame300SpritesAndHud(benchmark::State& state) {
    Player player;
    Screen::SetResolution(540, 1200);
    OffscreenRenderer output(540, 1200);
    FrameRenderer frame(output);
    // The measurer is static state shared beyond this function, so it is cleared again after the
    // counters are read.
    FrameRenderer::InstallTextMeasurer();

    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(8);

    auto& picture = GameObject::Create("Picture");
    picture.GetTransform().SetPosition({0, 0, 1});
    picture.AddComponent<SpriteRenderer>().SetSprite(Pattern(512, 1024, 25.6f, 1));

    std::vector<std::shared_ptr<Sprite>> pets;
    // Six textures with seeds 20, 50, up to 170, all within a byte, are shared by the pets.
    for (std::uint8_t i = 0; i < 6; ++i) {
        pets.push_back(Pattern(96, 96, 80, static_cast<std::uint8_t>(20 + i * 30)));
    }
    for (int i = 0; i < state.range(0); ++i) {
        auto& go = GameObject::Create("Pet");
        // Fills rows of 12, spaced 0.6 apart: i = 0 lands at (-3.3, -7.5) and i = 299 at (3.3,
        // 6.9). At 80 pixels per unit a 96 pixel pet is 1.2 units wide, so neighbours overlap.
        go.GetTransform().SetPosition(
            {static_cast<float>(i % 12) * 0.6f - 3.3f, static_cast<float>(i / 12) * 0.6f - 7.5f, 0});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(pets[static_cast<std::size_t>(i) % pets.size()]);
        // With six textures and three orders, each order holds two textures: order 0 gets pets 0
        // and 3.
        sr.SetSortingOrder(i % 3);
    }

    auto& canvas = GameObject::Create("HUD");
    canvas.AddComponent<Canvas>();
    // Adds one HUD element, a coloured image with a child label stretched over it, so each call
    // contributes one image and one text.
    auto add = [&](Vector2 anchor, Vector2 size, Vector2 position, Color color, const char* text) {
        auto& go = GameObject::Create("Element", &canvas);
        RectTransform::Of(go).SetFixed(anchor, size, position);
        go.AddComponent<Image>().SetColor(color);
        auto& label = GameObject::Create("Label", &go);
        RectTransform::Of(label).SetFullScreenAnchors();
        auto& t = label.AddComponent<Text>();
        t.SetText(text);
        t.SetFontSize(28);
        t.SetAlignment(TextAnchor::MiddleCenter);
    };
    // With a centred pivot, an offset of -45 from the top edge puts this 90 high bar exactly
    // inside the screen.
    add({0.5f, 1}, {540, 90}, {0, -45}, {0.1f, 0.1f, 0.2f, 0.8f}, "Level 12   Pets 3/25   01:42");
    for (int i = 0; i < 3; ++i) {
        add({0.2f + 0.3f * static_cast<float>(i), 0}, {140, 120}, {0, 80}, {0.9f, 0.5f, 0.2f, 1}, "Boost x3");
    }
    add({1, 1}, {80, 80}, {-50, -140}, {0.8f, 0.2f, 0.2f, 1}, "II");
    // One step before timing lets the new objects settle; the loop then only renders, so game
    // logic is not in the figure.
    player.StepFrame();

    for (auto _ : state) {
        frame.RenderFrame();
    }
    // A rate counter divides by elapsed time, which UseRealTime makes wall time: 120 iterations in
    // 2 seconds report 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["batches"] = output.LastFrameBatches();
    state.counters["sprites_drawn"] = frame.LastWorldDraws();
    Text::SetMeasurer(nullptr);
}
// The run with 0 draws just the picture and the HUD, so the difference from 300 is the cost of the
// pets.
BENCHMARK(BM_Frame300SpritesAndHud)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
