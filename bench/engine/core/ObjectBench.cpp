// Costs of the object model per frame: updating many components, building and destroying small
// trees, handle checks and hierarchy walks.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

void BM_UpdateComponents(benchmark::State& state) {
    engine::Player player;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("Ticker").AddComponent<Ticker>();
    }
    // The first frame runs untimed, so any one-time work for the new components stays out of the
    // measurement.
    player.StepFrame();
    for (auto _ : state) {
        player.StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateComponents)->Arg(10000);

void BM_CreateAndDestroyTree(benchmark::State& state) {
    engine::Player player;
    for (auto _ : state) {
        auto& root = engine::GameObject::Create("Root");
        for (int i = 0; i < 10; ++i) {
            engine::GameObject::Create("Child", &root).AddComponent<Ticker>();
        }
        // Destroys the tree on the spot. Object::Destroy would leave it for a later frame, and
        // this loop never steps one.
        engine::Object::DestroyImmediate(root);
    }
    // One root and ten children make 11 objects per iteration.
    state.SetItemsProcessed(state.iterations() * 11);
}
BENCHMARK(BM_CreateAndDestroyTree);

void BM_RefGet(benchmark::State& state) {
    engine::Player player;
    // The object stays alive for the whole run, so only the lookup of a live target is measured.
    engine::Ref<Ticker> ref(engine::GameObject::Create("Ticker").AddComponent<Ticker>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ref.Get());
    }
}
BENCHMARK(BM_RefGet);

void BM_GetComponentsInChildren(benchmark::State& state) {
    engine::Player player;
    auto& root = engine::GameObject::Create("Root");
    for (int i = 0; i < 100; ++i) {
        auto& branch = engine::GameObject::Create("Branch", &root);
        for (int j = 0; j < 10; ++j) {
            engine::GameObject::Create("Leaf", &branch).AddComponent<Ticker>();
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(root.GetComponentsInChildren<Ticker>());
    }
    // Counts the objects walked, 1 root + 100 branches + 1000 leaves = 1101, rather than the 1000
    // components found.
    state.SetItemsProcessed(state.iterations() * 1101);
}
BENCHMARK(BM_GetComponentsInChildren);

}  // namespace
