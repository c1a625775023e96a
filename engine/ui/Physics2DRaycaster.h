// Finds the world's 2D colliders under a screen point through a camera (the one on the same
// object, or the main camera). Hits are topmost first: sorting layer and order, then distance.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"

namespace engine {

class Physics2DRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* EventCamera() const override;
    int RenderOrderPriority() const override;
    void SetEventCamera(Camera* camera) { camera_ = camera; }

private:
    Ref<Camera> camera_;
    std::vector<RaycastHit2D> hits_;
};

}  // namespace engine
