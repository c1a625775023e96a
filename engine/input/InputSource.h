// Where raw input comes from. The window layer implements a source over the window system's
// events; tests and the headless player use `InjectedInput`, a queue that tests fill between
// frames. Once per frame, at input sampling, the input state drains its source.
#pragma once

#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the previous call, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// A source fed by code: each call queues events that the next sampled frame applies.
class InjectedInput final : public InputSource {
public:
    void Poll(std::vector<InputEvent>& out) override;

    void MoveMouse(Vector2 position);
    // Moves the mouse to `position`, then presses or releases the button.
    void Press(Vector2 position, int button = 0);
    void Release(Vector2 position, int button = 0);
    void Wheel(float delta);
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Typed text (UTF-8), one event per code point.
    void Type(std::string_view utf8);
    void Clear() { queued_.clear(); }

private:
    void Push(InputEvent::Kind kind, Vector2 position, int id = 0, char32_t character = 0);
    std::vector<InputEvent> queued_;
};

}  // namespace engine
