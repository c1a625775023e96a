// Cost of notifying reactive values: one million changing sets of a property with ten observers,
// the same through a subject, and a code event raised to ten handlers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/reactive/Event.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

namespace {

constexpr int kSets = 1'000'000;
constexpr int kObservers = 10;

void BM_ReactivePropertyMillionSetsTenObservers(benchmark::State& state) {
    engine::ReactiveProperty<int> property(0);
    long long sum = 0;
    for (int i = 0; i < kObservers; ++i) {
        property.Subscribe([&sum](int v) { sum += v; });
    }
    // The counter lives outside the timed loop and is raised before each set, so the first set
    // writes 1 over the initial 0 and each later value differs from the one before.
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSets; ++i) {
            property.SetValue(++next);
        }
        benchmark::DoNotOptimize(sum);
    }
    // One item is one set, not one observer call; the cost per observer is about a tenth of the
    // reported figure.
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_ReactivePropertyMillionSetsTenObservers)->Unit(benchmark::kMillisecond);

void BM_SubjectMillionNotificationsTenObservers(benchmark::State& state) {
    engine::Subject<int> subject;
    long long sum = 0;
    for (int i = 0; i < kObservers; ++i) {
        subject.Subscribe([&sum](int v) { sum += v; });
    }
    for (auto _ : state) {
        for (int i = 0; i < kSets; ++i) {
            // Ten observers add 0 to 999,999, so one iteration raises sum by 4,999,995,000,000,
            // which needs the 64 bits of long long.
            subject.OnNext(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_SubjectMillionNotificationsTenObservers)->Unit(benchmark::kMillisecond);

void BM_EventMillionRaisesTenHandlers(benchmark::State& state) {
    engine::Event<int> event;
    long long sum = 0;
    // The handles are declared after event and sum, so they are destroyed before the objects their
    // handlers depend on.
    std::vector<engine::Disposable> handles;
    for (int i = 0; i < kObservers; ++i) {
        handles.push_back(event.Subscribe([&sum](int v) { sum += v; }));
    }
    for (auto _ : state) {
        for (int i = 0; i < kSets; ++i) {
            event.Raise(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_EventMillionRaisesTenHandlers)->Unit(benchmark::kMillisecond);

}  // namespace
