// Query cost of the 2D physics scene: 500 circle and box colliders, 10,000 point and ray
// queries per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/Physics2D.h"

namespace {

using namespace engine;

// The constructor builds the whole scene, so a benchmark only declares one before its timed loop.
// The player is the first member: it exists before any object is created and is destroyed last.
struct Scene500 {
    Player player;
    Camera* camera = nullptr;
    std::vector<Vector2> points;

    Scene500() {
        unsigned seed = 777;
        // Returns a whole number from 0 to range - 1 as a float. It advances the captured seed, so
        // adding or moving a call changes all later positions and points.
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
        };
        for (int i = 0; i < 500; ++i) {
            GameObject& o = GameObject::Create("item");
            // Gives x and y from -10 to 9.99 in steps of 0.01, and z from 0 to 0.9. Braced values
            // are evaluated left to right, so the draws always go x, y, z.
            o.GetTransform().SetPosition(
                {next(2000) / 100.0f - 10.0f, next(2000) / 100.0f - 10.0f, next(10) / 10.0f});
            if (i % 2 == 0) {
                o.AddComponent<CircleCollider2D>().SetRadius(0.3f);
            } else {
                o.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.4f});
            }
        }
        GameObject& cam = GameObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetOrthographicSize(10.0f);
        // Steps once so that the colliders and the camera are set up before the first query.
        player.StepFrame();
        for (int i = 0; i < 10000; ++i) {
            // These are screen pixels, not world positions; each benchmark converts them inside
            // its timed loop, so the conversion is part of the measured cost.
            points.push_back({next(1080), next(2400)});
        }
    }
};

void BM_OverlapPoint(benchmark::State& state) {
    Scene500 scene;
    for (auto _ : state) {
        for (Vector2 p : scene.points) {
            // The camera stands at z = -10, so a depth of 10 reaches the plane z = 0.
            Vector3 w = scene.camera->ScreenToWorldPoint(Vector3{p.x, p.y, 10.0f});
            benchmark::DoNotOptimize(Physics2D::OverlapPoint(Vector2{w.x, w.y}));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.points.size()));
}
BENCHMARK(BM_OverlapPoint)->Unit(benchmark::kMillisecond);

void BM_RayIntersection(benchmark::State& state) {
    Scene500 scene;
    std::vector<RaycastHit2D> hits;
    for (auto _ : state) {
        for (Vector2 p : scene.points) {
            // The colliders lie 10 to 10.9 units in front of the camera along z, well within the
            // length of 1000. The vector is reused for all rays.
            Physics2D::GetRayIntersectionNonAlloc(scene.camera->ScreenPointToRay(Vector3{p.x, p.y, 0.0f}),
                                                  1000.0f, hits);
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.points.size()));
}
BENCHMARK(BM_RayIntersection)->Unit(benchmark::kMillisecond);

// Deactivates and activates `range(0)` colliders; per-collider cost should not grow with the count.
void BM_ToggleColliders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Player player;
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        GameObject& o = GameObject::Create("pet");
        // Places the circles on a grid 100 wide with spacing 1, so with radius 0.3 none touch; i =
        // 250 lands at (50, 2).
        o.GetTransform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f});
        o.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        objects.push_back(&o);
    }
    player.StepFrame();
    for (auto _ : state) {
        // All colliders go off before any comes back, so the active set empties and refills. Each
        // iteration ends in the state it began with.
        for (GameObject* o : objects) {
            o->SetActive(false);
        }
        for (GameObject* o : objects) {
            o->SetActive(true);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ToggleColliders)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 500 pets under a level root (level, layer, holder), queried at points of the level.
struct LevelPets {
    Player player;
    std::vector<Vector2> points;
    struct Circle {
        float x, y, r;
    };
    std::vector<Circle> plain;

    LevelPets() {
        unsigned seed = 4242;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
        };
        GameObject& level = GameObject::Create("Level");
        level.GetTransform().SetPosition({0.5f, -0.25f, 0.0f});
        GameObject& layer = GameObject::Create("Layer", &level);
        layer.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        GameObject& holder = GameObject::Create("Pets", &layer);
        for (int i = 0; i < 500; ++i) {
            GameObject& o = GameObject::Create("pet", &holder);
            Vector3 p{next(2000) / 100.0f - 10.0f, next(2000) / 100.0f - 10.0f, next(10) / 10.0f};
            // Must set the world position: plain stores the same p, and a local one would be
            // shifted by the level's offset of (0.5, -0.25), so the two benchmarks would no longer
            // test the same circles.
            o.GetTransform().SetPosition(p);
            o.AddComponent<CircleCollider2D>().SetRadius(0.3f);
            plain.push_back({p.x, p.y, 0.3f});
        }
        player.StepFrame();
        for (int i = 0; i < 10000; ++i) {
            // Already world coordinates within the area of the pets, so no camera is needed.
            points.push_back({next(2000) / 100.0f - 10.0f, next(2000) / 100.0f - 10.0f});
        }
    }
};

void BM_OverlapPointLevelPets(benchmark::State& state) {
    LevelPets scene;
    for (auto _ : state) {
        for (Vector2 p : scene.points) {
            benchmark::DoNotOptimize(Physics2D::OverlapPoint(p));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.points.size()));
}
BENCHMARK(BM_OverlapPointLevelPets)->Unit(benchmark::kMillisecond);

// Baseline: a plain loop over the same circles.
void BM_PlainOverlapLoop(benchmark::State& state) {
    // The fixed seed gives the same circles and points as in BM_OverlapPointLevelPets; the loop
    // reads only the plain copies.
    LevelPets scene;
    for (auto _ : state) {
        for (Vector2 p : scene.points) {
            const LevelPets::Circle* best = nullptr;
            for (const auto& c : scene.plain) {
                float dx = p.x - c.x;
                float dy = p.y - c.y;
                // Compares squares to avoid a root, and the edge counts as inside: an offset of
                // (0.1, 0.2) gives 0.05, under 0.09, a hit.
                if (dx * dx + dy * dy <= c.r * c.r) {
                    // There is no early exit, so the last matching circle wins and each point
                    // costs a full pass over 500 circles.
                    best = &c;
                }
            }
            benchmark::DoNotOptimize(best);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.points.size()));
}
BENCHMARK(BM_PlainOverlapLoop)->Unit(benchmark::kMillisecond);

}  // namespace
