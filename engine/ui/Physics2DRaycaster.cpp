/*
 * Casts a ray from the pointer through the event camera and appends one result per 2D collider
 * hit. The camera is looked up anew on each call: the one set explicitly, then the one on this
 * object, then the main camera.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/world/Collider2D.h"

namespace engine {

Camera* Physics2DRaycaster::EventCamera() const {
    if (Camera* c = camera_.Get()) {
        return c;
    }
    if (Camera* own = GetComponent<Camera>()) {
        return own;
    }
    return Camera::Main();
}

int Physics2DRaycaster::RenderOrderPriority() const {
    const Camera* camera = EventCamera();
    // The cast drops the fraction, so depths 1.2 and 1.8 share priority 1.
    return camera != nullptr ? static_cast<int>(camera->Depth()) : 0;
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& resultAppendList) {
    Camera* camera = EventCamera();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) {
        return;
    }
    Vector3 viewport =
        camera->ScreenToViewportPoint(Vector3{eventData.position.x, eventData.position.y, 0.0f});
    // A point outside the 0 to 1 range lies outside this camera's view and adds nothing.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) {
        return;
    }
    Ray ray = camera->ScreenPointToRay(Vector3{eventData.position.x, eventData.position.y, 0.0f});
    float distance = camera->FarClipPlane() - camera->NearClipPlane();
    Physics2D::GetRayIntersectionNonAlloc(ray, distance, hits_);
    int index = 0;
    for (const RaycastHit2D& h : hits_) {
        RaycastResult r;
        r.gameObject = h.collider->GetGameObject();
        r.module = this;
        r.distance = h.distance;
        // Counts from 0 within this call, although the list may already hold other results.
        r.index = index++;
        r.sortingLayer = h.collider->SortingLayer();
        r.sortingOrder = h.collider->SortingOrder();
        r.worldPosition = h.point;
        r.screenPosition = eventData.position;
        resultAppendList.push_back(r);
    }
}

}  // namespace engine
