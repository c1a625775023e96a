// Per-frame cost of keeping a canvas laid out when nothing in it changes: 1,000 elements side by
// side or in a chain of depth 64 (each holding the next), beside a plain pass over the same rects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

Canvas& BuildCanvas(int count, int depth) {
    GameObject& root = GameObject::Create("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    const int chains = count / depth;
    for (int c = 0; c < chains; ++c) {
        GameObject* parent = &root;
        for (int d = 0; d < depth; ++d) {
            GameObject& item = GameObject::Create("item", parent);
            RectTransform::Of(item).SetFixed({0.5f, 0.5f}, {90.0f - d * 0.5f, 200.0f - d},
                                             {static_cast<float>(c % 10), 1.0f});
            item.AddComponent<Image>();
            parent = &item;
        }
    }
    return canvas;
}

// One frame of the loop plus the layout check the renderer and raycaster make each frame.
void BM_CanvasLayoutUnchanged(benchmark::State& state) {
    Player player;
    Canvas& canvas = BuildCanvas(1000, static_cast<int>(state.range(0)));
    player.StepFrame();
    canvas.EnsureLayout();
    for (auto _ : state) {
        player.StepFrame();
        canvas.EnsureLayout();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CanvasLayoutUnchanged)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

// Baseline: the frame alone plus one plain pass computing 1,000 rects from anchors and sizes.
struct PlainRect {
    Vector2 anchor, size, position;
    int parent;
    Rect rect;
};

void BM_PlainRectPass(benchmark::State& state) {
    Player player;
    const int depth = static_cast<int>(state.range(0));
    std::vector<PlainRect> rects;
    for (int i = 0; i < 1000; ++i) {
        int d = i % depth;
        rects.push_back(
            {{0.5f, 0.5f}, {90.0f - d * 0.5f, 200.0f - d}, {1.0f, 1.0f}, d == 0 ? -1 : i - 1, {}});
    }
    player.StepFrame();
    for (auto _ : state) {
        player.StepFrame();
        for (PlainRect& r : rects) {
            Rect parent =
                r.parent < 0 ? Rect{0, 0, 1080, 2400} : rects[static_cast<std::size_t>(r.parent)].rect;
            float x = parent.x + parent.width * r.anchor.x + r.position.x - r.size.x * 0.5f;
            float y = parent.y + parent.height * r.anchor.y + r.position.y - r.size.y * 0.5f;
            r.rect = Rect{x, y, r.size.x, r.size.y};
        }
        benchmark::DoNotOptimize(rects.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlainRectPass)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
