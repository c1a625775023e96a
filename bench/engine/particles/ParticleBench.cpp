// Cost of simulating full particle systems for one frame: aging, gravity, colour over life and a
// steady rate that replaces what dies.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/particles/ParticleSystem.h"

namespace {

void SimulateFrame(benchmark::State& state) {
    engine::Player player;
    auto& system = engine::GameObject::Create("Confetti").AddComponent<engine::ParticleSystem>();
    auto count = static_cast<float>(state.range(0));
    // The argument sets both the cap and the rate. Lifetimes of 1 to 2 seconds at count particles
    // per second would sustain more than count, so the cap keeps the system full.
    system.Main().MaxParticles = static_cast<int>(count);
    system.Main().StartLifetime = {1.0f, 2.0f};
    system.Main().GravityModifier = 0.5f;
    // A fixed seed gives each run the same random sequence.
    system.Main().UseAutoRandomSeed = false;
    system.Main().RandomSeed = 3;
    system.Emission().RateOverTime = count;
    system.ColorOverLifetime().Enabled = true;
    system.ColorOverLifetime().Color.SetKeys({{engine::Color::White(), 0.0f}, {engine::Color::Red(), 1.0f}},
                                             {{1.0f, 0.0f}, {0.0f, 1.0f}});
    system.Play();
    // 180 steps of 1/60 are 3 seconds, longer than the longest lifetime, so particles already die
    // and get replaced when timing starts.
    for (int i = 0; i < 180; ++i) {
        system.Simulate(1.0f / 60.0f);
    }
    for (auto _ : state) {
        system.Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(system.Particles().data());
    }
    state.SetItemsProcessed(state.iterations() * system.ParticleCount());
}

BENCHMARK(SimulateFrame)->Arg(1000)->Arg(10000);

}  // namespace
