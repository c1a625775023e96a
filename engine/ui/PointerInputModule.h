// The standard pointer input module. Each frame `Process` handles every touch (when there are
// touches) or else the mouse's left button: it raycasts at the pointer, and delivers
//   down      to the nearest handler above the hit object at the press,
//   up        to the object that received the press, wherever the pointer is then,
//   click     on release, when the release lands on the object that received the press and no
//             drag began,
//   begin-drag / drag / end-drag   to the nearest drag handler above the pressed object once the
//             pointer has moved past the threshold; the press then is a drag, not a click, and an
//             object under the drag handler that received the press gets its up event at once,
//   enter / exit   as the pointer moves over objects, and scroll for the wheel.
// A subclass may skip a frame by not calling `ProcessPointerInput` from its own `Process`.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/BaseInputModule.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerInputModule : public BaseInputModule {
public:
    void Process() override;
    void DeactivateModule() override;
    bool IsPointerOverGameObject(int pointerId) const override;

    // The record of a pointer from the last processed frame, or null.
    const PointerEventData* GetLastPointerEventData(int pointerId) const;

protected:
    // The standard processing of this frame's input.
    void ProcessPointerInput();
    // The position the module treats as the pointer's: the first touch when there are touches,
    // otherwise the mouse.
    static Vector2 PrimaryPointerPosition();

private:
    std::shared_ptr<PointerEventData> GetPointerData(int id);
    // False when a handler destroyed this module meanwhile; the caller then stops at once.
    bool ProcessPointer(const Ref<PointerInputModule>& self, PointerEventData& data, Vector2 position,
                        bool pressed, bool released);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessMove(PointerEventData& data);
    void ReleaseAll();

    // Shared so a record outlives the module when a handler destroys the module mid-event.
    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    std::vector<RaycastResult> results_;
};

}  // namespace engine
