// Cost of one synchronous publish to a hundred subscribers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/messaging/MessageBroker.h"

namespace {

struct ItemClickedMsg {
    int itemId;
};

void BM_PublishToHundredSubscribers(benchmark::State& state) {
    engine::MessageBroker<ItemClickedMsg> broker(std::make_shared<engine::MessageBrokerOptions>());
    // The handlers capture sum by reference, so it is declared before the handles and outlives
    // them.
    long long sum = 0;
    std::vector<engine::Disposable> subscriptions;
    for (int i = 0; i < 100; ++i) {
        subscriptions.push_back(broker.Subscribe([&sum](const ItemClickedMsg& m) { sum += m.itemId; }));
    }
    for (auto _ : state) {
        // The message carries itemId 1, so one publish adds 100 to sum, one for each subscriber.
        broker.Publish({1});
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PublishToHundredSubscribers);

}  // namespace
