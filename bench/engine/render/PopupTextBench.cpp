// The frames of a popup opening: a panel with five texts whose holder scales from 0.2 to 1 over
// 20 frames, drawn by the offscreen renderer at the phone window's size. "First" uses a font the
// glyph atlas has never seen (a fresh face each iteration), so every frame rasterizes what it
// shows; "Again" opens the same popup with glyphs already cached, the baseline. The counter
// "worst_frame_ms" is the slowest frame (thread CPU time) of all openings, the figure to keep under 4 ms, and
// "frames_over_4ms" counts the frames above it (of 20 per opening).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kOpeningFrames = 20;

struct Popup {
    GameObject* root = nullptr;
    std::vector<Text*> texts;
};

Popup BuildPopup(GameObject& canvas) {
    Popup popup;
    popup.root = &GameObject::Create("Popup", &canvas);
    RectTransform::Of(*popup.root).SetFixed({0.5f, 0.5f}, {460, 620}, {0, 0});
    popup.root->AddComponent<Image>().SetColor({0.95f, 0.9f, 0.8f, 1});
    const char* lines[5] = {"Level complete!", "You found all 25 pets in 01:42", "Stars earned: 3",
                            "Coins +250   Gems +5", "Continue"};
    const int sizes[5] = {44, 26, 30, 28, 36};
    for (int i = 0; i < 5; ++i) {
        auto& go = GameObject::Create("Label", popup.root);
        RectTransform::Of(go).SetFixed({0.5f, 1}, {420, 90}, {0, -70 - 110 * static_cast<float>(i)});
        auto& text = go.AddComponent<Text>();
        text.SetText(lines[i]);
        text.SetFontSize(sizes[i]);
        text.SetAlignment(TextAnchor::MiddleCenter);
        popup.texts.push_back(&text);
    }
    return popup;
}

// CPU time of this thread: the machine may be shared, and a frame's own work is the figure.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Draws the opening's frames and returns the slowest one in milliseconds; counts the frames over 4 ms.
double Open(FrameRenderer& frame, Popup& popup, int& slowFrames) {
    double worst = 0;
    for (int i = 0; i < kOpeningFrames; ++i) {
        float t = static_cast<float>(i + 1) / kOpeningFrames;
        float eased = 1 - (1 - t) * (1 - t);
        float scale = 0.2f + 0.8f * eased;
        popup.root->GetTransform().SetLocalScale({scale, scale, 1});
        double start = ThreadMilliseconds();
        frame.RenderFrame();
        double spent = ThreadMilliseconds() - start;
        worst = std::max(worst, spent);
        slowFrames += spent > 4.0 ? 1 : 0;
    }
    return worst;
}

void RunOpenings(benchmark::State& state, bool freshFont) {
    Player player;
    Screen::SetResolution(540, 1200);
    OffscreenRenderer output(540, 1200);
    FrameRenderer frame(output);
    FrameRenderer::InstallTextMeasurer();
    auto& canvas = GameObject::Create("Popups");
    canvas.AddComponent<Canvas>();
    Popup popup = BuildPopup(canvas);
    std::vector<std::uint8_t> bytes = File::ReadAllBytes(FontFace::DefaultFontPath);
    auto font = std::make_shared<Font>();
    font->bytes = bytes;
    for (Text* text : popup.texts) {
        text->SetFont(font);
    }
    player.StepFrame();
    int slowFrames = 0;
    Open(frame, popup, slowFrames);  // warms the atlas for "Again" and the renderer for both

    slowFrames = 0;
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        if (freshFont) {
            state.PauseTiming();
            font = std::make_shared<Font>();
            font->bytes = bytes;
            for (Text* text : popup.texts) {
                text->SetFont(font);
            }
            state.ResumeTiming();
        }
        double opening = Open(frame, popup, slowFrames);
        worst = std::max(worst, opening);
        total += opening;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_worst_frame_ms"] =
        total / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["frames_over_4ms"] = slowFrames;
    state.counters["atlas_pages"] = static_cast<double>(GlyphAtlas::Shared().Pages().size());
    Text::SetMeasurer(nullptr);
}

void BM_PopupFirstOpening(benchmark::State& state) {
    RunOpenings(state, true);
}
BENCHMARK(BM_PopupFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_PopupOpeningAgain(benchmark::State& state) {
    RunOpenings(state, false);
}
BENCHMARK(BM_PopupOpeningAgain)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
