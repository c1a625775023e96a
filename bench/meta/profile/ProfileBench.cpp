// Cost of drawing 50 opponent profiles from a pool of 10,000 nicknames (the whole pool is shuffled
// in place each time, then 50 profiles are made), beside the plain loop that makes the same 50
// profiles from the first names of the pool without shuffling.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "meta/profile/ProfileGenerator.h"
#include "meta/profile/ProfileIconConfig.h"
#include "meta/profile/ProfileNicknameConfig.h"

namespace {

constexpr int PoolSize = 10000;
// Must not exceed PoolSize: the plain loop reads the nicknames at 0 to Count - 1 with no bounds
// check.
constexpr int Count = 50;

// The names are all different, Nick_0 to Nick_9999. Each call builds a new pool, so the order one
// benchmark leaves behind does not reach the other.
std::shared_ptr<meta::ProfileNicknameConfig> Pool() {
    auto config = std::make_shared<meta::ProfileNicknameConfig>();
    config->defaultNickname = "Player";
    for (int i = 0; i < PoolSize; ++i) {
        config->uniqueNicknames.push_back("Nick_" + std::to_string(i));
    }
    return config;
}

std::shared_ptr<meta::ProfileIconConfig> Icons() {
    auto config = std::make_shared<meta::ProfileIconConfig>();
    config->defaultIcon =
        std::make_shared<ui::HaveIconConfig>(engine::AssetReference("d_s"), engine::AssetReference("d_l"));
    for (int i = 0; i < 9; ++i) {
        config->otherIcons.push_back(
            std::make_shared<ui::HaveIconConfig>(engine::AssetReference("s" + std::to_string(i)),
                                                 engine::AssetReference("l" + std::to_string(i))));
    }
    return config;
}

void BM_GetUniqueOpponentProfiles(benchmark::State& state) {
    // A fixed seed starts both benchmarks from the same random state, which keeps runs comparable.
    engine::Random::InitState(1);
    // Built once, outside the timed loop, so making the 10,000 strings is not part of the cost.
    // Each pass shuffles the order that the previous pass left.
    meta::ProfileGenerator generator(Pool(), Icons());
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.GetUniqueOpponentProfiles(Count));
    }
}
BENCHMARK(BM_GetUniqueOpponentProfiles);

void BM_PlainFiftyProfiles(benchmark::State& state) {
    engine::Random::InitState(1);
    auto pool = Pool();
    auto icons = Icons();
    for (auto _ : state) {
        std::vector<std::shared_ptr<meta::ProfileData>> profiles;
        profiles.reserve(Count);
        for (int i = 0; i < Count; ++i) {
            auto profile = std::make_shared<meta::ProfileData>(false);
            // The random icon draw stays in the baseline; only the name is taken without a random
            // step, straight from index i.
            profile->SetIcon(icons->GetRandomIcon());
            profile->SetName(pool->uniqueNicknames[i]);
            profiles.push_back(std::move(profile));
        }
        benchmark::DoNotOptimize(profiles);
    }
}
BENCHMARK(BM_PlainFiftyProfiles);

}  // namespace
