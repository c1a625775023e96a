/*
 * Keeps the list of enabled colliders and answers point and ray queries on it. Register,
 * Unregister and ShapeChanged raise the registry's version; a query calls Synced, which closes
 * holes in the list, refreshes outdated boxes and rebuilds the grid if needed. A box only rules
 * colliders out, and OverlapPoint of the shape has the final say. Boxes, stamps and grid entries
 * use the collider's index in the list, so they hold only for the list they were built from.
 */
#include "engine/world/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/world/Collider2D.h"

namespace engine {
namespace {

// Enabled colliders in the order they were enabled. Each knows its slot, so leaving costs
// constant time: it leaves a hole, which the next query closes in one pass over the list.
struct Registry {
    std::vector<Collider2D*> list;
    // Equals the number of null entries in list; ColliderCount subtracts it.
    std::size_t holes = 0;
    std::uint64_t version = 0;  // every join, leave and shape change
};

Registry& State() {
    static Registry registry;
    return registry;
}

// The broad phase: the world box of every collider, and a uniform grid of cells that lists the
// colliders whose box touches each cell, in registry order. It is brought up to date by the first
// query after something changed: boxes are recomputed only for colliders whose placement did, and
// the cells are rebuilt only when a box moved or the set of colliders changed. Colliders whose
// box spans many cells, or that have no box to trust (a zero scale maps the whole plane onto the
// shape), are checked by every point query instead.
struct BroadPhase {
    struct Box {
        float x0, y0, x1, y1;
        bool exact;  // false: the box does not bound what OverlapPoint accepts
        bool Contains(Vector2 p) const {
            return !exact || (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1);
        }
    };
    // Differs from the registry's starting version 0, so the first query fills the broad phase.
    std::uint64_t registryVersion = ~std::uint64_t{0};
    std::uint64_t worldChanges = ~std::uint64_t{0};
    std::vector<Box> boxes;
    // The transform's WorldStamp at the time each box was computed; a different stamp marks that
    // box as outdated.
    std::vector<std::uint64_t> stamps;
    float originX = 0, originY = 0, cell = 1;
    int columns = 0, rows = 0;
    // The colliders of cell c are cellItems[cellStart[c]] up to, but not including,
    // cellItems[cellStart[c + 1]].
    std::vector<std::uint32_t> cellStart;  // columns * rows + 1 offsets into cellItems
    std::vector<std::uint32_t> cellItems;
    // Indices in ascending order, which the placing pass in BuildCells relies on.
    std::vector<std::uint32_t> everywhere;
};

BroadPhase& Broad() {
    static BroadPhase broad;
    return broad;
}

// A box covering 4 by 4 cells is still listed in the grid; one covering 5 by 4 goes to everywhere,
// which limits the entries a single large collider can add.
constexpr int MaxCellsPerCollider = 16;

BroadPhase::Box BoxOf(const Collider2D& c) {
    Vector2 lo, hi;
    if (!c.QueryBox(lo, hi) || !std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) ||
        !std::isfinite(hi.y)) {
        return BroadPhase::Box{0, 0, 0, 0, false};
    }
    // A little room for the rounding between the box and the shape's own test.
    float pad = (std::fabs(lo.x) + std::fabs(lo.y) + std::fabs(hi.x) + std::fabs(hi.y)) * 1e-5f + 1e-5f;
    return BroadPhase::Box{lo.x - pad, lo.y - pad, hi.x + pad, hi.y + pad, true};
}

void BuildCells(BroadPhase& g) {
    g.everywhere.clear();
    g.cellItems.clear();
    g.columns = g.rows = 0;
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    std::vector<float> sizes;
    sizes.reserve(g.boxes.size());
    for (const auto& b : g.boxes) {
        if (b.exact) {
            x0 = std::min(x0, b.x0);
            y0 = std::min(y0, b.y0);
            x1 = std::max(x1, b.x1);
            y1 = std::max(y1, b.y1);
            sizes.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
        }
    }
    // Without a single exact box there is no extent to divide, so columns stays 0 and point
    // queries check everywhere alone.
    if (sizes.empty()) {
        for (std::uint32_t i = 0; i < g.boxes.size(); ++i) {
            g.everywhere.push_back(i);
        }
        g.cellStart.assign(1, 0);
        return;
    }
    // The cell size is twice the median box size, so a few huge colliders do not coarsen the grid:
    // sizes 1, 1 and 50 have the median 1 and give cells of 2.
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                     sizes.end());
    float cell = std::max(sizes[sizes.size() / 2] * 2.0f, 1e-3f);
    // Colliders that lie far apart would need a vast, mostly empty grid. Ten boxes allow 56 cells,
    // and the cell size doubles until the grid fits. The count is taken in double because, before
    // the doubling, it may be more than an int holds.
    const double maxCells = 4.0 * static_cast<double>(g.boxes.size()) + 16.0;
    auto count = [&](float size) {
        return std::floor(static_cast<double>(x1 - x0) / size + 1.0) *
               std::floor(static_cast<double>(y1 - y0) / size + 1.0);
    };
    while (count(cell) > maxCells) {
        cell *= 2.0f;
    }
    g.cell = cell;
    g.originX = x0;
    g.originY = y0;
    g.columns = static_cast<int>((x1 - x0) / cell) + 1;
    g.rows = static_cast<int>((y1 - y0) / cell) + 1;
    const auto cells = static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
    g.cellStart.assign(cells + 1, 0);
    // Finds the range of cells a box touches, both ends included, and returns how many there are.
    // Both passes below must use the same ranges, or the second would write past the room the
    // first one counted.
    auto span = [&g](const BroadPhase::Box& b, int& cx0, int& cy0, int& cx1, int& cy1) {
        cx0 = std::clamp(static_cast<int>((b.x0 - g.originX) / g.cell), 0, g.columns - 1);
        cy0 = std::clamp(static_cast<int>((b.y0 - g.originY) / g.cell), 0, g.rows - 1);
        cx1 = std::clamp(static_cast<int>((b.x1 - g.originX) / g.cell), 0, g.columns - 1);
        cy1 = std::clamp(static_cast<int>((b.y1 - g.originY) / g.cell), 0, g.rows - 1);
        return (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    };
    // Count, then place, so each cell's list keeps registry order.
    for (std::uint32_t i = 0; i < g.boxes.size(); ++i) {
        const auto& b = g.boxes[i];
        int cx0, cy0, cx1, cy1;
        if (!b.exact || span(b, cx0, cy0, cx1, cy1) > MaxCellsPerCollider) {
            g.everywhere.push_back(i);
            continue;
        }
        for (int y = cy0; y <= cy1; ++y) {
            for (int x = cx0; x <= cx1; ++x) {
                // Each count is stored one place after its cell, so that the running sum below
                // turns counts into start offsets: counts 2, 0, 3 are stored as 0, 2, 0, 3 and
                // become 0, 2, 2, 5.
                ++g.cellStart[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.columns) +
                              static_cast<std::size_t>(x) + 1];
            }
        }
    }
    for (std::size_t c = 0; c < cells; ++c) {
        g.cellStart[c + 1] += g.cellStart[c];
    }
    g.cellItems.resize(g.cellStart[cells]);
    // The next free place in each cell. It is a copy because queries still need the unchanged
    // offsets in cellStart.
    std::vector<std::uint32_t> fill(g.cellStart.begin(), g.cellStart.end() - 1);
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < g.boxes.size(); ++i) {
        // Since everywhere is ascending, one cursor is enough to skip the colliders that the
        // counting pass left out of the grid.
        if (next < g.everywhere.size() && g.everywhere[next] == i) {
            ++next;
            continue;
        }
        int cx0, cy0, cx1, cy1;
        span(g.boxes[i], cx0, cy0, cx1, cy1);
        for (int y = cy0; y <= cy1; ++y) {
            for (int x = cx0; x <= cx1; ++x) {
                g.cellItems[fill[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.columns) +
                                 static_cast<std::size_t>(x)]++] = i;
            }
        }
    }
}

// Topmost first; stable sorting keeps the enabling order for ties.
bool Above(Collider2D* a, float da, Collider2D* b, float db) {
    if (a->SortingLayer() != b->SortingLayer()) {
        return a->SortingLayer() > b->SortingLayer();
    }
    if (a->SortingOrder() != b->SortingOrder()) {
        return a->SortingOrder() > b->SortingOrder();
    }
    // Equal depths give false in both directions, which the stable sorts and the tie test in
    // OverlapPoint need in order to recognise a tie.
    return da < db;
}

}  // namespace

// Closes the holes without changing the order of the colliders. The slots have to be renumbered in
// the same step, because Unregister uses them as indices into the list.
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

const std::vector<Collider2D*>& Physics2D::Synced() {
    const std::vector<Collider2D*>& list = Colliders();
    Registry& r = State();
    BroadPhase& g = Broad();
    const std::uint64_t changes = Transform::WorldChangeCount();
    // With both counters unchanged the boxes and cells still hold, so repeated queries stop here
    // without looking at the colliders.
    if (g.registryVersion == r.version && g.worldChanges == changes) {
        return list;
    }
    // A join or leave shifts the indices, and a shape change does not record which collider it
    // came from, so in these cases each box is computed again. If only transforms changed, the
    // stamps pick out the boxes to refresh.
    bool rebuild = g.registryVersion != r.version || g.boxes.size() != list.size();
    if (rebuild) {
        g.boxes.resize(list.size());
        g.stamps.resize(list.size());
    }
    bool moved = rebuild;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::uint64_t stamp = list[i]->GetTransform().WorldStamp();
        if (rebuild || stamp != g.stamps[i]) {
            g.boxes[i] = BoxOf(*list[i]);
            g.stamps[i] = stamp;
            moved = true;
        }
    }
    if (moved) {
        BuildCells(g);
    }
    g.registryVersion = r.version;
    // Read anew, since a count that rose while the loop read stamps and boxes would otherwise
    // force another pass at the next query.
    g.worldChanges = Transform::WorldChangeCount();
    return list;
}

// Appends the collider, so list order is enabling order; one that already has a slot is left where
// it is.
void Physics2D::Register(Collider2D& collider) {
    if (collider.registrySlot_ != Collider2D::NotRegistered) {
        return;
    }
    Registry& r = State();
    collider.registrySlot_ = r.list.size();
    r.list.push_back(&collider);
    ++r.version;
}

void Physics2D::Unregister(Collider2D& collider) {
    if (collider.registrySlot_ == Collider2D::NotRegistered) {
        return;
    }
    Registry& r = State();
    // The last entry can simply be removed, along with holes that then end the list. With A, B, C,
    // removing B leaves A, null, C and one hole; removing C then leaves just A and no holes.
    if (collider.registrySlot_ + 1 == r.list.size()) {
        r.list.pop_back();
        while (!r.list.empty() && r.list.back() == nullptr) {
            r.list.pop_back();
            --r.holes;
        }
    } else {
        // A null keeps the slots of the later colliders valid until Colliders closes the gap.
        r.list[collider.registrySlot_] = nullptr;
        ++r.holes;
    }
    collider.registrySlot_ = Collider2D::NotRegistered;
    ++r.version;
}

void Physics2D::ShapeChanged() {
    ++State().version;
}

std::size_t Physics2D::ColliderCount() {
    return State().list.size() - State().holes;
}

// Offers the colliders in everywhere first, then those of the one cell that holds the point. A
// collider is in one group or the other, so it is visited at most once. Since the two groups break
// registry order, callers get the index to settle ties.
template <class Visit>
void Physics2D::VisitCandidates(Vector2 point, Visit&& visit) {
    const std::vector<Collider2D*>& list = Synced();
    const BroadPhase& g = Broad();
    auto offer = [&](std::uint32_t i) {
        if (g.boxes[i].Contains(point) && list[i]->OverlapPoint(point)) {
            visit(i, list[i]);
        }
    };
    for (std::uint32_t i : g.everywhere) {
        offer(i);
    }
    if (g.columns == 0) {
        return;
    }
    float fx = (point.x - g.originX) / g.cell;
    float fy = (point.y - g.originY) / g.cell;
    // Outside the grid only everywhere can match. The test comes before the casts, which cannot
    // take negative values, and is written as a negation so that a NaN coordinate returns too.
    if (!(fx >= 0.0f && fy >= 0.0f && fx < static_cast<float>(g.columns) &&
          fy < static_cast<float>(g.rows))) {
        return;
    }
    std::size_t c =
        static_cast<std::size_t>(fy) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(fx);
    for (std::uint32_t k = g.cellStart[c]; k < g.cellStart[c + 1]; ++k) {
        offer(g.cellItems[k]);
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<std::pair<std::uint32_t, Collider2D*>> found;
    VisitCandidates(point, [&found](std::uint32_t i, Collider2D* c) { found.emplace_back(i, c); });
    // Sorting by index, which is unique, restores enabling order; the stable sort below then keeps
    // that order among equals.
    std::sort(found.begin(), found.end());
    std::vector<Collider2D*> hits;
    hits.reserve(found.size());
    for (const auto& f : found) {
        hits.push_back(f.second);
    }
    std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) {
        return Above(a, a->GetTransform().Position().z, b, b->GetTransform().Position().z);
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    // The topmost hit; among equals the one enabled first, as a walk in registry order finds it.
    Collider2D* best = nullptr;
    std::uint32_t bestIndex = 0;
    float bestZ = 0.0f;
    VisitCandidates(point, [&](std::uint32_t i, Collider2D* c) {
        float z = c->GetTransform().Position().z;
        // An equal collider enabled earlier may be visited later: if best has index 5 and its
        // equal at index 2 follows, index 2 takes over.
        if (best == nullptr || Above(c, z, best, bestZ) || (i < bestIndex && !Above(best, bestZ, c, z))) {
            best = c;
            bestZ = z;
            bestIndex = i;
        }
    });
    return best;
}

// Goes through the whole list instead of the grid, because the ray crosses each collider's z at a
// different point. Going in list order also leaves ties in enabling order after the stable sort.
void Physics2D::GetRayIntersectionNonAlloc(const Ray& ray, float distance, std::vector<RaycastHit2D>& out) {
    out.clear();
    if (std::fabs(ray.direction.z) < 1e-8f) {
        return;
    }
    const std::vector<Collider2D*>& list = Synced();
    const BroadPhase& g = Broad();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Collider2D* c = list[i];
        // A collider at z 5 and a ray from z -10 with direction z 1 give t = 15; a negative t lies
        // behind the origin.
        float t = (c->GetTransform().Position().z - ray.origin.z) / ray.direction.z;
        if (t < 0.0f || t > distance) {
            continue;
        }
        Vector3 p = ray.GetPoint(t);
        if (g.boxes[i].Contains(Vector2{p.x, p.y}) && c->OverlapPoint(Vector2{p.x, p.y})) {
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
    // On a miss the result has a null collider and tests as false.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine
