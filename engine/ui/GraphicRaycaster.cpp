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
};

void Visit(GameObject& object, Walk& walk, Inherited state) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->Enabled()) {
            return;  // a hidden canvas hides everything under it
        }
        if (const auto* raycaster = object.GetComponent<GraphicRaycaster>();
            raycaster != nullptr && raycaster->Enabled()) {
            state.owner = raycaster;
        }
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) {
            state.blocks = (group->IgnoreParentGroups() || state.blocks) && group->BlocksRaycasts();
        }
    }
    bool hitsHere = state.owner == walk.self && state.blocks && !state.clipped;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) {
            continue;
        }
        ++walk.depth;
        if (hitsHere && graphic->RaycastTarget() && graphic->Raycast(walk.point)) {
            RaycastResult hit;
            hit.gameObject = object;
            hit.module = const_cast<GraphicRaycaster*>(walk.self);
            hit.depth = walk.depth;
            hit.screenPosition = walk.point;
            hit.worldPosition = Vector3{walk.point.x, walk.point.y, walk.z};
            walk.out->push_back(hit);
        }
    }
    if (object.ChildCount() == 0) {
        return;
    }
    if (!state.clipped) {
        const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
        const Mask* mask = object.GetComponent<Mask>();
        bool masks = (rectMask != nullptr && rectMask->Enabled()) || (mask != nullptr && mask->Enabled());
        if (masks) {
            if (const Graphic* shape =
                    mask != nullptr && mask->Enabled() ? object.GetComponent<Graphic>() : nullptr) {
                state.clipped = !shape->Raycast(walk.point);
            } else if (const auto* rect = object.GetComponent<RectTransform>()) {
                state.clipped = !rect->ContainsWorldPoint(walk.point);
            }
        }
        if (const CutoutMask* cutout = object.GetComponent<CutoutMask>();
            cutout != nullptr && cutout->Enabled()) {
            state.clipped = state.clipped || cutout->IsInHole(walk.point);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.GetChild(i), walk, state);
    }
}

}  // namespace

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
    Visit(root.GetGameObject(), walk, Inherited{nullptr, true, false});
    // Topmost first.
    int index = 0;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        it->index = index++;
        resultAppendList.push_back(*it);
    }
}

}  // namespace engine
