// The fingers the camera gestures see this frame, read from the input state. On a touch screen
// every finger that is down counts; with a mouse, button 0 held is one finger, and while a
// modifier (Ctrl or Alt) is held too a second, virtual finger mirrors the mouse about the screen
// centre, so dragging with the modifier pinches. The wheel delta is the frame's wheel scroll.
//
// Input that starts over UI that blocks raycasts belongs to that UI, not to the world under it:
// with a press filter installed (the event system installs one), a finger whose press the filter
// claims is left out until it lifts (the mouse's virtual finger goes with the mouse), and the
// wheel reads 0 in a frame in which the filter claims the mouse position. Each finger is asked
// about once, where it is first seen down: gesture components read the list every frame, so that
// is where it was pressed.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

struct GestureFinger {
    int id = 0;        // finger id; the mouse is -1 and its mirrored finger -2
    Vector2 position;  // screen pixels
};

class Gestures {
public:
    static constexpr int MouseFingerId = -1;
    static constexpr int MirroredFingerId = -2;

    // True when a press at that screen point lands on UI that takes it. Null: nothing does.
    using PressFilter = bool (*)(Vector2 screenPosition);
    static void SetPressFilter(PressFilter filter);
    static PressFilter GetPressFilter();

    static std::vector<GestureFinger> Fingers();
    static int FingerCount();
    static float WheelDelta();
};

}  // namespace engine
