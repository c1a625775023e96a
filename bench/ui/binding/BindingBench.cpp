// Cost of the binding layer, each beside a plain baseline in the same executable: building and
// binding a view of 1,000 property binders with two converters each (baseline: the same 1,000
// subscriptions made by hand through the same two conversions), one change fanned out to 1,000
// bound event binders (baseline: 1,000 plain observers), and a frame with 100 smooth sliders and
// 100 counters moving at once (baseline: the same frame with them at rest).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/binding/BaseViewModel.h"
#include "ui/binding/EventBinders.h"
#include "ui/binding/RemapFloatConverter.h"
#include "ui/binding/UIBinderController.h"
#include "ui/controls/SmoothCounter.h"
#include "ui/controls/SmoothSlider.h"

namespace {

constexpr int kBinders = 1000;
constexpr int kControls = 100;

// The single source that the binders listen to. The name given to AddObservableProperty is the
// link: BuildView sets the same string as each binder's target, so the two literals must change
// together.
class BenchView : public ui::BaseViewModel {
public:
    engine::ReactiveProperty<float> progress{0.5f};

protected:
    void GatherObservableProperties() override { AddObservableProperty("Progress", progress); }
    void GatherBindableMethods() override {}
};

// A view whose root carries the view model and the controller, and `kBinders` children each with a
// float event binder through two remap converters.
BenchView& BuildView(float* sink) {
    // The whole tree is created and wired between this line and Commit, so further setup of the
    // view belongs above the Commit.
    engine::ObjectBuildScope scope;
    engine::GameObject& root = engine::GameObject::Create("BenchView");
    auto& view = root.AddComponent<BenchView>();
    auto& controller = root.AddComponent<ui::UIBinderController>();
    for (int i = 0; i < kBinders; ++i) {
        engine::GameObject& child = engine::GameObject::Create("Binder", &root);
        auto& binder = child.AddComponent<ui::FloatEventBinder>();
        binder.SetViewModel(&view);
        binder.Property().targetName = "Progress";
        auto& first = child.AddComponent<ui::RemapFloatConverter>();
        // The two converters undo each other: the starting 0.5 becomes 50 on the 0 to 100 range,
        // and the second brings it back to 0.5. The hand-made baseline uses the same two pairs of
        // ranges, and the two must stay equal for the comparison to hold.
        first.SetRanges({0, 1}, {0, 100});
        auto& second = child.AddComponent<ui::RemapFloatConverter>();
        second.SetRanges({0, 100}, {0, 1});
        binder.SetConverters({&first, &second});
        // Adding to the sink gives every binder an effect that can be observed. Only the pointer
        // is captured, so the float must stay alive for as long as the listener can fire.
        binder.TargetEvent().AddListener([sink](float v) { *sink += v; });
        controller.RegisterBinder(&binder);
    }
    scope.Commit();
    return view;
}

void BM_BuildAndBindThousandPropertyBinders(benchmark::State& state) {
    engine::Player player;
    float sink = 0;
    for (auto _ : state) {
        BenchView& view = BuildView(&sink);
        state.PauseTiming();
        // Each pass removes its view with the clock stopped, so only building and binding are
        // timed and views do not pile up from one iteration to the next.
        engine::Object::DestroyImmediate(view.GetGameObject());
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_BuildAndBindThousandPropertyBinders)->Unit(benchmark::kMillisecond);

void BM_BaselineThousandHandMadeConvertedSubscriptions(benchmark::State& state) {
    engine::ReactiveProperty<float> progress(0.5f);
    float sink = 0;
    auto remap = [](float v, float fromX, float fromY, float toX, float toY) {
        // Linear map between ranges, without clamping: 0.5 from 0..1 to 0..100 gives 0 + 0.5 * 100
        // / 1 = 50. The source range must not be empty, because its width is the divisor.
        return toX + (v - fromX) * (toY - toX) / (fromY - fromX);
    };
    for (auto _ : state) {
        std::vector<engine::Disposable> subscriptions;
        subscriptions.reserve(kBinders);
        for (int i = 0; i < kBinders; ++i) {
            std::function<float(float)> first = [&](float v) { return remap(v, 0, 1, 0, 100); };
            std::function<float(float)> second = [&](float v) { return remap(v, 0, 100, 0, 1); };
            // The lambda copies both functions because they are locals of this loop step, while
            // the subscription lives on until it is disposed below. The sink is outside the timed
            // loop, so a reference to it is enough.
            subscriptions.push_back(
                progress.Select([first, second](const float& v) { return second(first(v)); })
                    .Subscribe([&sink](const float& v) { sink += v; }));
        }
        // Disposing is left out of the timing, to match the view benchmark, which destroys its
        // view while paused. The subscriptions must go each pass because the property outlives the
        // loop and would otherwise gather 1,000 more every time.
        state.PauseTiming();
        for (engine::Disposable& subscription : subscriptions) {
            subscription.Dispose();
        }
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_BaselineThousandHandMadeConvertedSubscriptions)->Unit(benchmark::kMillisecond);

void BM_OneChangeToThousandBoundEventBinders(benchmark::State& state) {
    engine::Player player;
    float sink = 0;
    // Built before the loop, so the timed part holds only the notification and what the binders do
    // with it, including both conversions.
    BenchView& view = BuildView(&sink);
    float next = 0;
    for (auto _ : state) {
        // The value grows by one on each pass (1, 2, 3 and so on), so a set differs from the one
        // before and counts as a change.
        view.progress.SetValue(next += 1.0f);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_OneChangeToThousandBoundEventBinders)->Unit(benchmark::kMicrosecond);

void BM_BaselineOneChangeToThousandPlainObservers(benchmark::State& state) {
    engine::ReactiveProperty<float> progress(0.5f);
    float sink = 0;
    std::vector<engine::Disposable> subscriptions;
    for (int i = 0; i < kBinders; ++i) {
        // These observers add the raw value with no converters between, so the gap to the bound
        // version includes the two conversions as well as the binder itself.
        subscriptions.push_back(progress.Subscribe([&sink](const float& v) { sink += v; }));
    }
    float next = 0;
    for (auto _ : state) {
        progress.SetValue(next += 1.0f);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_BaselineOneChangeToThousandPlainObservers)->Unit(benchmark::kMicrosecond);

// 100 smooth sliders and 100 counters; `moving` starts movements long enough to outlast the run.
void RunControlsFrames(benchmark::State& state, bool moving) {
    engine::Player player;
    engine::TweenManager::Install();
    std::vector<ui::SmoothSlider*> sliders;
    std::vector<ui::SmoothCounter*> counters;
    for (int i = 0; i < kControls; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Control");
        auto& slider = object.AddComponent<engine::Slider>();
        auto& smooth = object.AddComponent<ui::SmoothSlider>();
        smooth.SetSlider(&slider);
        smooth.SetDuration(1e6f);
        sliders.push_back(&smooth);
        auto& text = object.AddComponent<engine::Text>();
        auto& counter = object.AddComponent<ui::SmoothCounter>();
        counter.SetCounterText(&text);
        counter.SetDuration(1e6f);
        counter.Initialize(0);
        counters.push_back(&counter);
    }
    // One frame runs before the clock starts, in both variants, so work done on the controls'
    // first frame stays out of the result.
    player.StepFrame();
    if (moving) {
        for (int i = 0; i < kControls; ++i) {
            sliders[i]->SetValues(1.0f, 1.0f);
            sliders[i]->Draw();
            // The target is huge because the duration is too: 1e9 over 1e6 averages 1,000 per unit
            // of time, so the shown number keeps changing even though the movement is very long.
            counters[i]->SetValue(1'000'000'000);
        }
    }
    for (auto _ : state) {
        player.StepFrame();
    }
    // Each frame counts 200 items, a slider and a counter for each of the 100 objects.
    state.SetItemsProcessed(state.iterations() * 2 * kControls);
}

void BM_FrameWithHundredSlidersAndCountersMoving(benchmark::State& state) {
    RunControlsFrames(state, true);
}
BENCHMARK(BM_FrameWithHundredSlidersAndCountersMoving)->Unit(benchmark::kMicrosecond);

void BM_BaselineFrameWithHundredSlidersAndCountersAtRest(benchmark::State& state) {
    RunControlsFrames(state, false);
}
BENCHMARK(BM_BaselineFrameWithHundredSlidersAndCountersAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
