// Cost of balance lookups by id as the game makes them (a class name as a literal), 1,000,000 per
// iteration over 40 registered objects, and of hashing one id.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/balance/BalanceService.h"
#include "framework/balance/StringExtensions.h"

namespace {

constexpr int Lookups = 1000000;

class TuningBalance : public framework::IBalanceObject {
public:
    explicit TuningBalance(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }

private:
    std::string id_;
};

// Balance sources that are never asked; the objects are registered directly.
class NoVersion : public framework::IVersionProvider {
public:
    engine::Task<std::string> GetVersionAsync() override {
        return engine::Task<std::string>::FromResult(std::string());
    }
    void Dispose() override {}
};
class NoLoader : public framework::IBalanceLoader {
public:
    engine::Task<> PopulateBalanceAsync(framework::IBalance*, framework::BalanceProgress) override {
        return {};
    }
    void Dispose() override {}
};

void BM_BalanceGetById(benchmark::State& state) {
    framework::BalanceService balance(std::make_shared<NoVersion>(), std::make_shared<NoLoader>());
    for (int i = 0; i < 39; ++i) {
        balance.Register(std::make_shared<TuningBalance>("TuningBalance" + std::to_string(i)));
    }
    balance.Register(std::make_shared<TuningBalance>("RewardBalance"));
    for (auto _ : state) {
        for (int i = 0; i < Lookups; ++i) {
            benchmark::DoNotOptimize(balance.Get<TuningBalance>("RewardBalance"));
        }
    }
    state.SetItemsProcessed(state.iterations() * Lookups);
}
BENCHMARK(BM_BalanceGetById)->Unit(benchmark::kMillisecond);

void BM_Fnv1AHash(benchmark::State& state) {
    const std::string id = "RewardBalance";
    for (auto _ : state) {
        benchmark::DoNotOptimize(framework::StringExtensions::ComputeFnv1AHash(id));
    }
}
BENCHMARK(BM_Fnv1AHash);

}  // namespace
