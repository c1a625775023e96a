#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using Node = GraphicRaycaster::Node;

struct Walk {
    const GraphicRaycaster* self;
    Vector2 point;
    float z;
    int depth = 0;
    std::vector<RaycastResult>* out;
    const std::vector<Node>* nodes;
};

// State inherited down the tree during the walk.
struct Inherited {
    const GraphicRaycaster* owner;
    bool blocks;   // groups above let raycasts through
    bool clipped;  // the point lies outside a mask above
    Matrix4x4 world;
    Rect rect;  // the parent's rectangle in its local space
};

// Whether the point lies in the rectangle of an element placed by `world`. UI elements are
// flat, so the point is taken back into the element's plane with the 2D part of the matrix.
bool Contains(const Matrix4x4& m, const Rect& r, Vector2 p) {
    float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    float det = a * d - b * c;
    if (det == 0.0f) {
        return false;
    }
    float px = p.x - m(0, 3);
    float py = p.y - m(1, 3);
    float lx = (d * px - b * py) / det;
    float ly = (a * py - c * px) / det;
    return lx >= r.XMin() && lx <= r.XMax() && ly >= r.YMin() && ly <= r.YMax();
}

template <class T>
const T* Live(const Ref<T>& ref) {
    const T* part = ref.Get();
    return part != nullptr && part->Enabled() && !part->IsDestroyed() ? part : nullptr;
}

// The walk's placement of an element: its world matrix and rectangle, and whether it is left out
// with everything below it.
bool Place(GameObject& object, Inherited& state, const RectTransform*& rect) {
    if (!object.ActiveSelf()) {
        return false;
    }
    state.world = object.GetTransform().LocalToWorldMatrix();
    rect = object.GetComponent<RectTransform>();
    if (rect != nullptr) {
        state.rect = rect->RectIn(state.rect);
        const Canvas* canvas = rect->UiParts().canvas.Get();
        if (canvas != nullptr && !canvas->IsDestroyed() && !canvas->Enabled()) {
            return false;  // a hidden canvas hides everything under it
        }
    }
    return true;
}

void Grow(Node& node, float x, float y) {
    node.minX = std::min(node.minX, x);
    node.minY = std::min(node.minY, y);
    node.maxX = std::max(node.maxX, x);
    node.maxY = std::max(node.maxY, y);
}

// Records the nodes of `object`'s subtree in walk order; returns the node's index.
std::uint32_t Record(GameObject& object, Inherited state, std::vector<Node>& nodes) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    auto index = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(Node{inf, inf, -inf, -inf, index + 1, 0});
    const RectTransform* rect = nullptr;
    if (!Place(object, state, rect)) {
        return index;
    }
    Node own = nodes[index];
    if (rect != nullptr) {
        const Matrix4x4& m = state.world;
        const Rect& r = state.rect;
        for (Vector2 corner : {Vector2{r.XMin(), r.YMin()}, Vector2{r.XMin(), r.YMax()},
                               Vector2{r.XMax(), r.YMin()}, Vector2{r.XMax(), r.YMax()}}) {
            Grow(own, m(0, 0) * corner.x + m(0, 1) * corner.y + m(0, 3),
                 m(1, 0) * corner.x + m(1, 1) * corner.y + m(1, 3));
        }
        own.graphics = Live(rect->UiParts().graphic) != nullptr ? 1 : 0;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        std::uint32_t child = Record(object.GetChild(i), state, nodes);
        const Node& below = nodes[child];
        if (below.minX <= below.maxX) {
            Grow(own, below.minX, below.minY);
            Grow(own, below.maxX, below.maxY);
        }
        own.graphics += below.graphics;
    }
    if (own.minX <= own.maxX) {
        // The hit test works in the element's plane; a margin keeps its edge points inside the box.
        float margin =
            1e-3f + 1e-5f * std::max({std::fabs(own.minX), std::fabs(own.minY), std::fabs(own.maxX),
                                      std::fabs(own.maxY), own.maxX - own.minX, own.maxY - own.minY});
        own.minX -= margin;
        own.minY -= margin;
        own.maxX += margin;
        own.maxY += margin;
    }
    own.end = static_cast<std::uint32_t>(nodes.size());
    nodes[index] = own;
    return index;
}

void Visit(GameObject& object, std::uint32_t index, Walk& walk, Inherited state) {
    const Node node = (*walk.nodes)[index];  // a copy: a graphic's own hit test may raycast again
    if (!(walk.point.x >= node.minX && walk.point.x <= node.maxX && walk.point.y >= node.minY &&
          walk.point.y <= node.maxY)) {
        walk.depth += node.graphics;  // nothing below can be hit; later hits keep their depth
        return;
    }
    const RectTransform* rect = nullptr;
    if (!Place(object, state, rect)) {
        return;
    }
    const Graphic* graphic = nullptr;
    if (rect != nullptr) {
        const RectTransform::Parts& parts = rect->UiParts();
        if (const Canvas* canvas = parts.canvas.Get(); canvas != nullptr && !canvas->IsDestroyed()) {
            if (const GraphicRaycaster* raycaster = Live(parts.raycaster)) {
                state.owner = raycaster;
            }
        }
        if (const CanvasGroup* group = Live(parts.group)) {
            state.blocks = (group->IgnoreParentGroups() || state.blocks) && group->BlocksRaycasts();
        }
        graphic = Live(parts.graphic);
        if (graphic != nullptr) {
            ++walk.depth;
            bool hitsHere = state.owner == walk.self && state.blocks && !state.clipped;
            if (hitsHere && graphic->RaycastTarget() && Contains(state.world, state.rect, walk.point) &&
                graphic->Raycast(walk.point)) {
                RaycastResult hit;
                hit.gameObject = object;
                hit.module = const_cast<GraphicRaycaster*>(walk.self);
                hit.depth = walk.depth;
                hit.screenPosition = walk.point;
                hit.worldPosition = Vector3{walk.point.x, walk.point.y, walk.z};
                walk.out->push_back(hit);
            }
        }
        if (object.ChildCount() > 0 && !state.clipped) {
            const Mask* mask = Live(parts.mask);
            if (mask != nullptr && graphic != nullptr) {
                state.clipped =
                    !(Contains(state.world, state.rect, walk.point) && graphic->Raycast(walk.point));
            } else if (mask != nullptr || Live(parts.rectMask) != nullptr) {
                state.clipped = !Contains(state.world, state.rect, walk.point);
            }
            if (const CutoutMask* cutout = Live(parts.cutout)) {
                state.clipped = state.clipped || cutout->IsInHole(walk.point);
            }
        }
    }
    std::uint32_t child = index + 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.GetChild(i), child, walk, state);
        child = (*walk.nodes)[child].end;
    }
}

}  // namespace

GraphicRaycaster::GraphicRaycaster() {
    RectTransform::AttachPart(*this, &RectTransform::Parts::raycaster);
}

Canvas* GraphicRaycaster::OwnCanvas() const {
    return GetComponent<Canvas>();
}

int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = OwnCanvas();
    return canvas != nullptr ? canvas->SortingOrder() : 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) {
    Canvas* canvas = OwnCanvas();
    if (canvas == nullptr || !canvas->IsVisible()) {
        return;
    }
    canvas->EnsureLayout();
    Canvas& root = canvas->RootCanvas();
    const Inherited top{nullptr, true, false, Matrix4x4::Identity(), Rect{}};
    if (nodesRoot_ != &root.GetGameObject() || nodesHierarchy_ != GameObject::HierarchyVersion() ||
        nodesRects_ != RectTransform::RectChanges() ||
        nodesPlacements_ != Transform::HookedWorldChangeCount()) {
        nodes_.clear();
        Record(root.GetGameObject(), top, nodes_);
        nodesRoot_ = &root.GetGameObject();
        nodesHierarchy_ = GameObject::HierarchyVersion();
        nodesRects_ = RectTransform::RectChanges();
        nodesPlacements_ = Transform::HookedWorldChangeCount();
    }
    std::vector<RaycastResult> hits;
    Walk walk{this, eventData.position, root.GetTransform().Position().z, 0, &hits, &nodes_};
    // Depth counts from the root canvas so hits of nested canvases compare by draw order.
    Visit(root.GetGameObject(), 0, walk, top);
    // Topmost first.
    int index = 0;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        it->index = index++;
        resultAppendList.push_back(*it);
    }
}

}  // namespace engine
