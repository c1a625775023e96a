// Base of the components that find what lies under a screen point for the event system. Every
// active, enabled raycaster is listed; the event system asks each of them and sorts the hits.
// Overlay UI raycasters rank above world raycasters; among UI raycasters a higher sort order
// ranks first, among world raycasters the camera drawn later.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

class BaseRaycaster : public Behaviour {
public:
    ~BaseRaycaster() override;

    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* EventCamera() const { return nullptr; }
    // True for screen-space overlay UI, which is always above the world.
    virtual bool IsOverlay() const { return false; }
    virtual int SortOrderPriority() const { return 0; }
    virtual int RenderOrderPriority() const { return 0; }

    static const std::vector<BaseRaycaster*>& AllRaycasters();

protected:
    BaseRaycaster() = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
