#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame of the loop with `range(0)` live float tweens, endless so none ends while measured.
void BM_AdvanceFloatTweens(benchmark::State& state) {
    engine::Player player;
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& v : values) {
        engine::Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        player.StepFrame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::TweenManager::Reset();
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with transform moves, which check their object each step.
void BM_AdvanceTransformTweens(benchmark::State& state) {
    engine::Player player;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& object = engine::GameObject::Create("Tweened");
        engine::TransformTweens::MoveLocal(object.GetTransform(), {1.0f, 2.0f, 3.0f}, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        player.StepFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::TweenManager::Reset();
}
BENCHMARK(BM_AdvanceTransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
