// Small value types of pointer and keyboard input shared by the input state, its sources and the
// systems that read it (event system, gestures).
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the engine and the game read: modifiers for desktop gestures, the editing keys of
// text fields and F12, which toggles the testers' debug panel.
enum class KeyCode {
    None,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Return,
    Backspace,
    Escape,
    Tab,
    F12,
    Count
};

// One raw event as a source reports it; applied in order when the frame's input is sampled.
struct InputEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyDown,
        KeyUp,
        Text
    };
    Kind kind = Kind::MouseMove;
    Vector2 position;  // pointer position, or the wheel delta for Wheel
    int id = 0;        // mouse button, finger id or key
    char32_t character = 0;
};

}  // namespace engine
