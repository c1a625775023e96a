// Cost of the framework's hot composition paths: a state switch between two states that complete
// at once, and running a command that the registry has already made.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/commands/CommandExecutor.h"
#include "framework/commands/CommandRegistry.h"
#include "framework/statemachine/IStateMachine.h"
#include "framework/statemachine/StateMachineInstallation.h"

namespace {

using engine::CancellationToken;
using engine::Task;

// Builds a small container for each benchmark, resolves the interface under test and calls it once
// before the timed loop, so first-use work stays out of the figures. The states and commands
// return a default Task and do next to nothing themselves, which leaves the framework's own
// switching and dispatch as the cost. Both command benchmarks share RunCachedCommand and differ in
// the call they pass to it.
class LobbyState : public framework::IState {
public:
    ENGINE_TYPE_NAME(LobbyState)
    Task<> Enter(CancellationToken) override { return {}; }
    Task<> Exit(CancellationToken) override { return {}; }
};

class GameplayState : public framework::IState {
public:
    ENGINE_TYPE_NAME(GameplayState)
    Task<> Enter(CancellationToken) override { return {}; }
    Task<> Exit(CancellationToken) override { return {}; }
};

void BM_GoToBetweenTwoStates(benchmark::State& state) {
    engine::ContainerBuilder builder;
    framework::StateMachineInstallation::RegisterStateMachine(builder);
    auto container = builder.Build();
    auto machine = container->Resolve<framework::IStateMachine>();
    (void)machine->GoTo<LobbyState>();
    (void)machine->GoTo<GameplayState>();
    for (auto _ : state) {
        // The warm-up ended in GameplayState and each pass ends there too, so both calls ask for a
        // change of state and never for the current one.
        benchmark::DoNotOptimize(machine->GoTo<LobbyState>());
        benchmark::DoNotOptimize(machine->GoTo<GameplayState>());
    }
    // Two switches per pass, so the rate is per single switch.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GoToBetweenTwoStates);

struct LevelCommandData {
    int level = 0;
};

class PublishEndLevelCommand : public framework::IAsyncCommand<LevelCommandData> {
public:
    ENGINE_TYPE_NAME(PublishEndLevelCommand)
    Task<> ExecuteAsync(LevelCommandData data, CancellationToken) override {
        // Keeps the read of the payload from being optimized away.
        benchmark::DoNotOptimize(data.level);
        return {};
    }
};

class LoadBigLevelCommand : public framework::IAsyncCommand<> {
public:
    ENGINE_TYPE_NAME(LoadBigLevelCommand)
    Task<> ExecuteAsync(CancellationToken) override { return {}; }
};

// Run takes the executor and returns what the command call returned. Because its type is a
// template parameter, the lambda is called directly, with no std::function in between to add to
// the time.
template <class Run>
void RunCachedCommand(benchmark::State& state, Run run) {
    engine::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<framework::CommandPreloadParameters>());
    builder.RegisterEntryPoint<framework::CommandRegistry>().As<framework::ICommandRegistry>();
    builder.Register<framework::CommandExecutor>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    auto container = builder.Build();
    auto executor = container->Resolve<framework::ICommandExecutor>();
    (void)run(*executor);
    for (auto _ : state) {
        benchmark::DoNotOptimize(run(*executor));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ExecuteCachedCommand(benchmark::State& state) {
    RunCachedCommand(state,
                     [](framework::ICommandExecutor& e) { return e.ExecuteAsync<LoadBigLevelCommand>(); });
}
BENCHMARK(BM_ExecuteCachedCommand);

void BM_ExecuteCachedCommandWithData(benchmark::State& state) {
    RunCachedCommand(state, [](framework::ICommandExecutor& e) {
        // The payload is built on every call, so its cost is part of the measured time.
        return e.ExecuteAsync<PublishEndLevelCommand>(LevelCommandData{7});
    });
}
BENCHMARK(BM_ExecuteCachedCommandWithData);

}  // namespace
