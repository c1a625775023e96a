// Raycast cost of a large UI: a tree of 2,000 graphics (20 panels of 100 images) under one root
// canvas, raycast through the event system at 1,000 points per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

void BM_RaycastUiTree(benchmark::State& state) {
    Player player;
    GameObject& es = GameObject::Create("EventSystem");
    EventSystem& system = es.AddComponent<EventSystem>();
    es.AddComponent<PointerInputModule>();
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    for (int p = 0; p < 20; ++p) {
        GameObject& panel = GameObject::Create("panel", &root);
        RectTransform::Of(panel).SetFullScreenAnchors();
        for (int i = 0; i < 100; ++i) {
            GameObject& item = GameObject::Create("item", &panel);
            // Columns are 100 apart from -450 to 450 and rows 220 apart from -1000 to 980, so the
            // 90 by 200 items of one panel do not overlap. Each panel shifts by only (3, 7), so
            // panels lie almost on top of each other and one point can hit many items.
            float x = static_cast<float>((i % 10) * 100 - 450 + p * 3);
            float y = static_cast<float>((i / 10) * 220 - 1000 + p * 7);
            RectTransform::Of(item).SetFixed({0.5f, 0.5f}, {90, 200}, {x, y});
            // Every fourth image is no target: 25 per panel, 500 of the 2,000 in total.
            item.AddComponent<Image>().SetRaycastTarget(i % 4 != 0);
        }
    }
    player.StepFrame();
    std::vector<Vector2> points;
    unsigned seed = 12345;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned arithmetic wraps, so the generator repeats exactly from its seed. The shift
        // drops the low 8 bits, which vary least in a generator of this kind.
        seed = seed * 1103515245u + 12345u;
        float x = static_cast<float>((seed >> 8) % 1080);
        seed = seed * 1103515245u + 12345u;
        float y = static_cast<float>((seed >> 8) % 2400);
        points.push_back({x, y});
    }
    // One event object and one result vector serve all points, so constructing them is not part of
    // the cost.
    PointerEventData data(&system);
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        for (Vector2 p : points) {
            data.position = p;
            system.RaycastAll(data, results);
            benchmark::DoNotOptimize(results.data());
        }
    }
    // One item is one raycast point, so the rate compares directly with the plain loop.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}
BENCHMARK(BM_RaycastUiTree)->Unit(benchmark::kMillisecond);

// Baseline: a plain loop over the same 2,000 screen rectangles for each of the 1,000 points.
void BM_PlainRectHitLoop(benchmark::State& state) {
    std::vector<Rect> rects;
    std::vector<bool> targets;
    for (int p = 0; p < 20; ++p) {
        for (int i = 0; i < 100; ++i) {
            // The same grid as above, moved from centre-based to corner-based coordinates: 540 and
            // 1200 are half the screen, 45 and 100 half an item. For p = 0 and i = 0 the corner is
            // (45, 100).
            float x = static_cast<float>((i % 10) * 100 - 450 + p * 3) + 540.0f - 45.0f;
            float y = static_cast<float>((i / 10) * 220 - 1000 + p * 7) + 1200.0f - 100.0f;
            rects.push_back(Rect{x, y, 90, 200});
            targets.push_back(i % 4 != 0);
        }
    }
    std::vector<Vector2> points;
    // The same seed and the same order of draws as in BM_RaycastUiTree, so both loops test
    // identical points; change them together.
    unsigned seed = 12345;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        float x = static_cast<float>((seed >> 8) % 1080);
        seed = seed * 1103515245u + 12345u;
        float y = static_cast<float>((seed >> 8) % 2400);
        points.push_back({x, y});
    }
    std::vector<int> hits;
    for (auto _ : state) {
        for (Vector2 p : points) {
            hits.clear();
            // Runs from the last rectangle to the first, so later ones come first in hits. The
            // test happens before the decrement, so the body sees 1999 down to 0 and the unsigned
            // index never wraps inside it.
            for (std::size_t i = rects.size(); i-- > 0;) {
                if (targets[i] && rects[i].Contains(p)) {
                    hits.push_back(static_cast<int>(i));
                }
            }
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(points.size()));
}
BENCHMARK(BM_PlainRectHitLoop)->Unit(benchmark::kMillisecond);

}  // namespace
