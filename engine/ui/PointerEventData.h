// What a pointer event carries: which pointer, where it was pressed, where it is now (and was
// released), what it hit, what received the press and the drag, and whether it is pressed or
// dragging. The input module keeps one record per pointer and fills it each frame.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    static constexpr int MousePointerId = -1;

    explicit PointerEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}

    EventSystem* GetEventSystem() const { return eventSystem_; }

    int pointerId = MousePointerId;
    InputButton button = InputButton::Left;
    Vector2 position;         // current screen position
    Vector2 delta;            // movement since the previous frame
    Vector2 pressPosition;    // where the press happened
    Vector2 releasePosition;  // where the last release happened
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the handler that received the press
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;  // held down
    int clickCount = 0;
    double clickTime = 0.0;
    bool used = false;

    // World position of the hit under the pointer now / at the press.
    Vector3 WorldPosition() const { return pointerCurrentRaycast.worldPosition; }
    Vector3 PressWorldPosition() const { return pointerPressRaycast.worldPosition; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    void Use() { used = true; }

private:
    EventSystem* eventSystem_;
};

}  // namespace engine
