/*
 * Measures what tweens add to a frame, both for large sets that keep running and for batches that
 * end within the measured frame. Each run creates a Player, starts its tweens and then times
 * StepFrame with a 1/60 second step, which advances them. The tweens are held by the TweenManager
 * and not by local variables, so each run ends with a Reset, while the values their lambdas refer
 * to still exist.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame of the loop with `range(0)` live float tweens, endless so none ends while measured.
void BM_AdvanceFloatTweens(benchmark::State& state) {
    engine::Player player;
    // Sized once and never resized, because the lambdas below keep references to its elements.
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

namespace {

// Adds nothing to Behaviour; it gives the tweens a component to link to.
class Holder : public engine::Behaviour {};

// `range(0)` one-frame tweens, all linked to one component or none, finishing in the measured
// frame.
void FinishingTweens(benchmark::State& state, bool linked) {
    const int count = static_cast<int>(state.range(0));
    engine::Player player;
    Holder& holder = engine::GameObject::Create("Holder").AddComponent<Holder>();
    std::vector<float> values(static_cast<size_t>(count));
    // Steps once with no tweens, so the first frame of the new Holder is not measured.
    player.StepFrame(1.0 / 60.0);
    for (auto _ : state) {
        // The tweens of the previous iteration have finished, so a new batch is made with the
        // clock stopped, and creation and linking stay out of the figure.
        state.PauseTiming();
        for (float& v : values) {
            v = 0.0f;
            engine::Tween tween =
                engine::Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 0.001f);
            if (linked) {
                tween.SetLink(holder);
            }
        }
        state.ResumeTiming();
        player.StepFrame(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * count);
    engine::TweenManager::Reset();
}

void BM_FinishingTweensUnlinked(benchmark::State& state) {
    FinishingTweens(state, false);
}
void BM_FinishingTweensLinked(benchmark::State& state) {
    FinishingTweens(state, true);
}
BENCHMARK(BM_FinishingTweensUnlinked)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishingTweensLinked)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
