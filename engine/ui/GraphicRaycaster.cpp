#include "engine/ui/GraphicRaycaster.h"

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

struct Walk {
    const GraphicRaycaster* self;
    Vector2 point;
    float z;
    int depth = 0;
    std::vector<RaycastResult>* out;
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

void Visit(GameObject& object, Walk& walk, Inherited state) {
    if (!object.ActiveSelf()) {
        return;
    }
    state.world = object.GetTransform().LocalToWorldMatrix();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Graphic* graphic = nullptr;
    if (rect != nullptr) {
        const RectTransform::Parts& parts = rect->UiParts();
        state.rect = rect->RectIn(state.rect);
        if (const Canvas* canvas = parts.canvas.Get(); canvas != nullptr && !canvas->IsDestroyed()) {
            if (!canvas->Enabled()) {
                return;  // a hidden canvas hides everything under it
            }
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
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.GetChild(i), walk, state);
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
    std::vector<RaycastResult> hits;
    Walk walk{this, eventData.position, root.GetTransform().Position().z, 0, &hits};
    // Depth counts from the root canvas so hits of nested canvases compare by draw order.
    Visit(root.GetGameObject(), walk, Inherited{nullptr, true, false, Matrix4x4::Identity(), Rect{}});
    // Topmost first.
    int index = 0;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        it->index = index++;
        resultAppendList.push_back(*it);
    }
}

}  // namespace engine
