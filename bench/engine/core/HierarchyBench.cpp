// Costs of the hierarchy that grow with what it holds: destroying many roots, reparenting, sibling
// indices, reads of world placement and activation deep in a tree, and the update walk, each
// beside a plain loop over the same data.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace {

using namespace engine;

class Ticker : public Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Marker : public Component {};

// Destroys `range(0)` root objects in one frame; per-object cost should not grow with the count.
void BM_DestroyRoots(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Player player;
    std::vector<GameObject*> roots;
    roots.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        roots.clear();
        for (int i = 0; i < count; ++i) {
            roots.push_back(&GameObject::Create("Root"));
        }
        state.ResumeTiming();
        for (GameObject* root : roots) {
            Object::Destroy(root);
        }
        player.StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyRoots)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Moves `range(0)` children between two parents and back, as a pool's get and return do.
void BM_ReparentChildren(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Player player;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    std::vector<GameObject*> children;
    for (int i = 0; i < count; ++i) {
        children.push_back(&GameObject::Create("Child", &a));
    }
    for (auto _ : state) {
        for (GameObject* child : children) {
            child->SetParent(&b);
        }
        for (GameObject* child : children) {
            child->SetParent(&a);
        }
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_ReparentChildren)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Reads the sibling index of every child of one parent.
void BM_GetSiblingIndex(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Player player;
    GameObject& parent = GameObject::Create("Parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < count; ++i) {
        children.push_back(&GameObject::Create("Child", &parent));
    }
    for (auto _ : state) {
        long sum = 0;
        for (GameObject* child : children) {
            sum += child->GetSiblingIndex();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GetSiblingIndex)->Arg(100)->Arg(1000)->Arg(10000);

GameObject& Chain(int depth) {
    GameObject* o = &GameObject::Create("Root");
    o->AddComponent<Marker>();
    for (int i = 1; i < depth; ++i) {
        o = &GameObject::Create("Link", o);
        o->GetTransform().SetLocalPosition({1.0f, 0.5f, 0.0f});
        o->GetTransform().SetLocalScale({1.01f, 1.0f, 1.0f});
    }
    return *o;
}

// GetComponentInParent from the bottom of a chain whose root holds the component.
void BM_GetComponentInParent(benchmark::State& state) {
    Player player;
    GameObject& leaf = Chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf.GetComponentInParent<Marker>());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GetComponentInParent)->Arg(10)->Arg(100)->Arg(1000);

// Baseline: the same walk up a chain of plain nodes.
struct PlainNode {
    PlainNode* parent = nullptr;
    bool active = true;
    void* component = nullptr;
};

void BM_PlainParentWalk(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainNode>> nodes;
    int marker = 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto node = std::make_unique<PlainNode>();
        node->parent = nodes.empty() ? nullptr : nodes.back().get();
        node->component = i == 0 ? &marker : nullptr;
        nodes.push_back(std::move(node));
    }
    PlainNode* leaf = nodes.back().get();
    benchmark::DoNotOptimize(leaf);
    for (auto _ : state) {
        void* found = nullptr;
        for (PlainNode* n = leaf; n != nullptr; n = n->parent) {
            if (n->active && n->component != nullptr) {
                found = n->component;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainParentWalk)->Arg(10)->Arg(100)->Arg(1000);

// World position read at the bottom of a chain of the given depth, nothing changing between reads.
void BM_TransformPosition(benchmark::State& state) {
    Player player;
    Transform& leaf = Chain(static_cast<int>(state.range(0))).GetTransform();
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf.Position());
    }
}
BENCHMARK(BM_TransformPosition)->Arg(1)->Arg(16)->Arg(64);

// Baseline: reading a stored position.
void BM_PlainPositionRead(benchmark::State& state) {
    std::vector<Vector3> positions(64, Vector3{1.0f, 2.0f, 3.0f});
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(positions[i++ & 63]);
    }
}
BENCHMARK(BM_PlainPositionRead);

// One frame of `range(0)` updating behaviours, plus as many disabled and as many inactive ones.
void UpdateWalk(benchmark::State& state, bool withIdle) {
    const int count = static_cast<int>(state.range(0));
    Player player;
    GameObject& hidden = GameObject::Create("Hidden");
    for (int i = 0; i < count; ++i) {
        GameObject::Create("Ticker").AddComponent<Ticker>();
        if (withIdle) {
            GameObject::Create("Off").AddComponent<Ticker>().SetEnabled(false);
            GameObject::Create("Asleep", &hidden).AddComponent<Ticker>();
        }
    }
    player.StepFrame();
    hidden.SetActive(false);
    player.StepFrame();
    for (auto _ : state) {
        player.StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_UpdateWalk(benchmark::State& state) {
    UpdateWalk(state, false);
}
void BM_UpdateWalkWithIdle(benchmark::State& state) {
    UpdateWalk(state, true);
}
BENCHMARK(BM_UpdateWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateWalkWithIdle)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline: plain virtual calls over heap objects.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};
struct PlainTicker final : PlainUpdatable {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_PlainVirtualUpdates(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> items;
    for (int i = 0; i < state.range(0); ++i) {
        items.push_back(std::make_unique<PlainTicker>());
    }
    for (auto _ : state) {
        for (auto& item : items) {
            item->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
