// The fingers the camera gestures see this frame, read from the input state. On a touch screen
// every finger that is down counts; with a mouse, button 0 held is one finger, and while a
// modifier (Ctrl or Alt) is held too a second, virtual finger mirrors the mouse about the screen
// centre, so dragging with the modifier pinches. The wheel delta is the frame's wheel scroll.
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
    static std::vector<GestureFinger> Fingers();
    static int FingerCount();
    static float WheelDelta();
};

}  // namespace engine
