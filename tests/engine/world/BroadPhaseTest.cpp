// Point queries go through a grid of world boxes kept between queries. These tests hold them to
// a plain walk over every collider while colliders move, turn, scale (to zero, below zero and
// skewed under a turned parent), change shape, leave and come back.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/PolygonCollider2D.h"

namespace engine {
namespace {

using BroadPhaseTest = WorldTest;

// A generator with a fixed seed, so each run replays the same scene and a failure can be repeated.
// Unsigned overflow wraps by definition, and the shift drops the low bits, which have short cycles
// in this kind of generator.
struct Lcg {
    unsigned state = 99;
    // Gives lo up to just under hi in 10000 steps: Next(-10, 10) moves in steps of 0.002 and ends
    // at 9.998.
    float Next(float lo, float hi) {
        state = state * 1103515245u + 12345u;
        return lo + (hi - lo) * static_cast<float>((state >> 8) % 10000) / 10000.0f;
    }
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int Pick(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
    }
};

// What the queries must answer: the nearest hit (smallest z), ties to the one enabled first.
Collider2D* Expected(const std::vector<Collider2D*>& enabled, Vector2 p, std::vector<Collider2D*>& all) {
    // The caller's vector is reused from query to query, so old hits have to go first.
    all.clear();
    for (Collider2D* c : enabled) {
        if (c->OverlapPoint(p)) {
            all.push_back(c);
        }
    }
    // The list arrives in enabling order and a stable sort keeps that order among equal depths.
    // Depths start as whole numbers from 0 to 3 here, so ties are common and a plain sort could
    // order them differently.
    std::stable_sort(all.begin(), all.end(), [](Collider2D* a, Collider2D* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    return all.empty() ? nullptr : all.front();
}

// Builds 122 colliders, then alternates 120 point queries with one change for 30 rounds. The
// enabled vector mirrors the order in which colliders joined the physics scene, so each change
// that makes one leave or rejoin must be repeated on it.
TEST_F(BroadPhaseTest, PointQueriesMatchAWalkOverEveryColliderThroughChanges) {
    Lcg rng;
    GameObject& level = GameObject::Create("Level");
    GameObject& skewed = GameObject::Create("Skewed", &level);
    skewed.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    GameObject& turned = GameObject::Create("Turned", &skewed);
    // A turn below an uneven scale shears what hangs under it: a child with its own rotation no
    // longer has square corners in world space.
    turned.GetTransform().SetLocalEulerAngles({0, 0, 30});
    GameObject* parents[] = {&level, &skewed, &turned};

    std::vector<Collider2D*> enabled;
    for (int i = 0; i < 120; ++i) {
        GameObject& o = GameObject::Create("c" + std::to_string(i), parents[rng.Pick(3)]);
        // Values in a braced list are evaluated left to right, so the random sequence does not
        // depend on the compiler.
        o.GetTransform().SetLocalPosition(
            {rng.Next(-10, 10), rng.Next(-10, 10), static_cast<float>(rng.Pick(4))});
        o.GetTransform().SetLocalEulerAngles({0, 0, rng.Next(0, 360)});
        Collider2D* c = nullptr;
        // The remainder deals out 40 colliders of each shape.
        switch (i % 3) {
            case 0:
                c = &o.AddComponent<CircleCollider2D>();
                static_cast<CircleCollider2D*>(c)->SetRadius(rng.Next(0.1f, 1.5f));
                break;
            case 1:
                c = &o.AddComponent<BoxCollider2D>();
                // The width can come out negative, from -2 to just under 3, so the grid's box must
                // hold for a mirrored size as well.
                static_cast<BoxCollider2D*>(c)->SetSize({rng.Next(-2, 3), rng.Next(0.2f, 2)});
                break;
            default:
                c = &o.AddComponent<PolygonCollider2D>();
                static_cast<PolygonCollider2D*>(c)->SetPoints(
                    {{0, 0}, {rng.Next(1, 3), 0}, {0, rng.Next(1, 3)}});
                break;
        }
        c->SetOffset({rng.Next(-0.5f, 0.5f), 0.0f});
        enabled.push_back(c);
    }
    // One huge collider and one squashed to nothing on an axis.
    auto& huge = GameObject::Create("huge").AddComponent<BoxCollider2D>();
    // It reaches from -250 to 250 on both axes, so it starts out under every point of the wide
    // draw. At depth 9 it lies behind the others and is the answer where nothing else is hit.
    huge.SetSize({500, 500});
    huge.GetTransform().SetPosition({0, 0, 9});
    enabled.push_back(&huge);
    auto& flat = GameObject::Create("flat").AddComponent<BoxCollider2D>();
    flat.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    flat.GetTransform().SetPosition({3, 3, 8});
    enabled.push_back(&flat);

    std::vector<Collider2D*> expectedAll;
    Collider2D* changed = enabled.front();
    for (int round = 0; round < 30; ++round) {
        for (int q = 0; q < 120; ++q) {
            // Half the points fall around the collider changed last.
            Vector3 near = changed->GetTransform().Position();
            // Even queries roam a 50 x 50 area; odd ones stay within 2 units of the last change,
            // where an outdated grid box would show up.
            Vector2 p = q % 2 == 0 ? Vector2{rng.Next(-25, 25), rng.Next(-25, 25)}
                                   : Vector2{near.x + rng.Next(-2, 2), near.y + rng.Next(-2, 2)};
            Collider2D* expected = Expected(enabled, p, expectedAll);
            // An assertion that ends the test at the first mismatch, since later rounds build on
            // the same state.
            ASSERT_EQ(Physics2D::OverlapPoint(p), expected)
                << "round " << round << " at " << p.x << "," << p.y;
            // Compares whole vectors, so the order of the hits must match as well as their set.
            ASSERT_EQ(Physics2D::OverlapPointAll(p), expectedAll) << "round " << round;
        }
        // Change something, as a frame of a level would.
        Collider2D* c = enabled[static_cast<std::size_t>(rng.Pick(120))];
        changed = c;
        // Six kinds of change take turns, so 30 rounds run each of them five times.
        switch (round % 6) {
            case 0:
                c->GetTransform().SetLocalPosition({rng.Next(-10, 10), rng.Next(-10, 10), 1});
                break;
            case 1:
                // Turning a parent moves the colliders below it without a write to their own
                // transforms; the grid has to notice that too.
                parents[rng.Pick(3)]->GetTransform().SetLocalEulerAngles({0, 0, rng.Next(0, 90)});
                break;
            case 2:
                c->SetOffset({rng.Next(-1, 1), rng.Next(-1, 1)});
                // Only circles have a radius to change; the other shapes take just the new offset.
                if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
                    circle->SetRadius(rng.Next(0.5f, 2));
                }
                break;
            case 3: {
                c->SetEnabled(false);
                enabled.erase(std::find(enabled.begin(), enabled.end(), c));
                c->SetEnabled(true);  // rejoins last
                enabled.push_back(c);
                break;
            }
            case 4:
                // All colliders but huge and flat hang somewhere below level, so this one write
                // moves nearly the whole scene.
                level.GetTransform().SetLocalScale({rng.Next(0.5f, 2), rng.Next(0.5f, 2), 1});
                break;
            default:
                // This collider stays out for good. The next round's nearby points need one that
                // still takes part, so changed is pointed at the head of the list.
                c->GetGameObject().SetActive(false);
                enabled.erase(std::find(enabled.begin(), enabled.end(), c));
                changed = enabled.front();
                break;
        }
    }
}

}  // namespace
}  // namespace engine
