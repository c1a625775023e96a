// Cost of one change of the regular level for a track of 100 steps (1 to 100 levels each) at
// level index 100,000 (about 20 passes through the list), through the real service and level
// save unit, beside the plain step-by-step walk to the same level that the service's pass skip
// replaces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "meta/reward/RewardService.h"
#include "tests/meta/reward/RewardTestSupport.h"

namespace {

constexpr int StepCount = 100;
constexpr std::int32_t Level = 100000;

std::shared_ptr<meta::RewardBalance> HundredSteps() {
    std::vector<meta::testing::Step> steps;
    for (int i = 0; i < StepCount; ++i) {
        steps.push_back({i + 1, i % 2 == 0 ? meta::BoosterId::Bone : meta::BoosterId::Magnifier, 1 + i % 3});
    }
    return meta::testing::Track(steps);
}

void BM_RewardTrackLevelChange(benchmark::State& state) {
    meta::testing::PlayerSide side;
    side.balance->Register(HundredSteps());
    side.SetLevel(Level);
    meta::RewardService service(side.levels, side.boosters, nullptr, side.balance, side.variables);
    service.Initialize();
    std::int32_t level = Level;
    for (auto _ : state) {
        // Alternates between two neighbouring levels, so every set is a change.
        level = level == Level ? Level + 1 : Level;
        side.SetLevel(level);
        benchmark::DoNotOptimize(service.TargetProgressLevelForNextReward().Value());
    }
}
BENCHMARK(BM_RewardTrackLevelChange);

// The walk without skipping whole passes.
void BM_PlainWalkToTheLevel(benchmark::State& state) {
    auto track = HundredSteps();
    for (auto _ : state) {
        std::int64_t end = 0;
        std::size_t i = 0;
        while (true) {
            end += track->Rewards[i % track->Rewards.size()]->LevelsCount;
            if (Level < end) {
                break;
            }
            ++i;
        }
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_PlainWalkToTheLevel);

}  // namespace
