#include "engine/world/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/Collider2D.h"

namespace engine {
namespace {

// Enabled colliders in the order they were enabled. Each knows its slot, so leaving costs
// constant time: it leaves a hole, which the next query closes in one pass over the list.
struct Registry {
    std::vector<Collider2D*> list;
    std::size_t holes = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

const std::vector<Collider2D*>& Physics2D::Colliders() {
    Registry& r = State();
    if (r.holes != 0) {
        std::erase(r.list, nullptr);
        r.holes = 0;
        for (std::size_t i = 0; i < r.list.size(); ++i) {
            r.list[i]->registrySlot_ = i;
        }
    }
    return r.list;
}

namespace {

// Topmost first; stable sorting keeps the enabling order for ties.
bool Above(Collider2D* a, float da, Collider2D* b, float db) {
    if (a->SortingLayer() != b->SortingLayer()) {
        return a->SortingLayer() > b->SortingLayer();
    }
    if (a->SortingOrder() != b->SortingOrder()) {
        return a->SortingOrder() > b->SortingOrder();
    }
    return da < db;
}

}  // namespace

void Physics2D::Register(Collider2D& collider) {
    if (collider.registrySlot_ != Collider2D::NotRegistered) {
        return;
    }
    Registry& r = State();
    collider.registrySlot_ = r.list.size();
    r.list.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    if (collider.registrySlot_ == Collider2D::NotRegistered) {
        return;
    }
    Registry& r = State();
    if (collider.registrySlot_ + 1 == r.list.size()) {
        r.list.pop_back();
        while (!r.list.empty() && r.list.back() == nullptr) {
            r.list.pop_back();
            --r.holes;
        }
    } else {
        r.list[collider.registrySlot_] = nullptr;
        ++r.holes;
    }
    collider.registrySlot_ = Collider2D::NotRegistered;
}

std::size_t Physics2D::ColliderCount() {
    return State().list.size() - State().holes;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Colliders()) {
        if (c->OverlapPoint(point)) {
            hits.push_back(c);
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) {
        return Above(a, a->GetTransform().Position().z, b, b->GetTransform().Position().z);
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    for (Collider2D* c : Colliders()) {
        if (c->OverlapPoint(point)) {
            float z = c->GetTransform().Position().z;
            if (best == nullptr || Above(c, z, best, bestZ)) {
                best = c;
                bestZ = z;
            }
        }
    }
    return best;
}

void Physics2D::GetRayIntersectionNonAlloc(const Ray& ray, float distance, std::vector<RaycastHit2D>& out) {
    out.clear();
    if (std::fabs(ray.direction.z) < 1e-8f) {
        return;
    }
    for (Collider2D* c : Colliders()) {
        float t = (c->GetTransform().Position().z - ray.origin.z) / ray.direction.z;
        if (t < 0.0f || t > distance) {
            continue;
        }
        Vector3 p = ray.GetPoint(t);
        if (c->OverlapPoint(Vector2{p.x, p.y})) {
            out.push_back(RaycastHit2D{c, p, t});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return Above(a.collider, a.distance, b.collider, b.distance);
    });
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance) {
    std::vector<RaycastHit2D> hits;
    GetRayIntersectionNonAlloc(ray, distance, hits);
    return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance) {
    std::vector<RaycastHit2D> hits;
    GetRayIntersectionNonAlloc(ray, distance, hits);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine
