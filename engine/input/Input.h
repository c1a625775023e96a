// The pointer and keyboard state of the current frame. At the start of each frame (the
// InputSampling slot of the Input phase) the state drains its source and applies the events in
// order: "down" and "up" flags hold for exactly that frame, touches carry their phase, and the
// wheel delta is the sum of the frame's steps. Touch drives mouse button 0: the first finger
// down presses it at the finger's position, the primary finger moves the mouse, and the last
// finger up releases it, so code that only reads the mouse works on a phone too.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/InputTypes.h"

namespace engine {

class Input {
public:
    static constexpr int MouseButtonCount = 3;

    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel scroll of this frame; y is the usual wheel.
    static Vector2 MouseScrollDelta();

    static int TouchCount();
    // Throws ArgumentOutOfRangeException for a bad index.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool TouchSupported();
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& InputString();

    // The default source, the one tests inject into.
    static InjectedInput& Injected();
    // Null goes back to the injected source.
    static void SetSource(InputSource* source);

    // Puts the sampling hook into the frame loop if it is not there; systems reading input call it.
    static void EnsureSampling();
    // Applies the source's events for a new frame; the loop hook calls it.
    static void Sample();
    // Clears every state, the queue and the source choice.
    static void Reset();
};

}  // namespace engine
