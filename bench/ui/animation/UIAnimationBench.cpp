// One frame of 1,000 library animations playing at once (canvas-group fades in endless Yoyo
// loops, each with its id and its link to its object), beside the same number of bare fades made
// directly with the engine's UI tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/animation/CanvasGroupAlphaAnimation.h"

namespace {

constexpr int kAnimations = 1000;
constexpr double kFrame = 1.0 / 60.0;

engine::CanvasGroup& Panel() {
    engine::GameObject& object = engine::GameObject::Create("Panel");
    engine::RectTransform::Of(object);
    return object.AddComponent<engine::CanvasGroup>();
}

void BM_LibraryAnimationsPerFrame(benchmark::State& state) {
    engine::Player player;
    for (int i = 0; i < kAnimations; ++i) {
        engine::CanvasGroup& group = Panel();
        auto& fade = group.GetGameObject().AddComponent<ui::CanvasGroupAlphaAnimation>();
        fade.SetTweenId("fade");
        fade.GetValues().to = 1.0f;
        fade.GetLooping() = {true, -1, engine::LoopType::Yoyo};
        fade.Play();
    }
    player.StepFrames(2, kFrame);  // past the plays' one-frame wait: every tween is built
    for (auto _ : state) {
        player.StepFrame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kAnimations);
    engine::TweenManager::Reset();
}
BENCHMARK(BM_LibraryAnimationsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainFadesPerFrame(benchmark::State& state) {
    engine::Player player;
    for (int i = 0; i < kAnimations; ++i) {
        engine::UiTweens::Fade(Panel(), 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    player.StepFrames(2, kFrame);
    for (auto _ : state) {
        player.StepFrame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kAnimations);
    engine::TweenManager::Reset();
}
BENCHMARK(BM_PlainFadesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
