/*
 * Queues synthetic input events and hands them over in one batch when polled. The public calls
 * build events through Push, which keeps call order, and nothing takes effect until the input
 * state polls this source and applies them. Press and Release queue two events each, and Type
 * queues one per character.
 */
#include "engine/input/InputSource.h"

#include "engine/base/Utf16.h"

namespace engine {

void InjectedInput::Poll(std::vector<InputEvent>& out) {
    // Appends after whatever out already holds, then empties the queue so that each event is
    // delivered once.
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void InjectedInput::Push(InputEvent::Kind kind, Vector2 position, int id, char32_t character) {
    queued_.push_back(InputEvent{kind, position, id, character});
}

void InjectedInput::MoveMouse(Vector2 position) {
    Push(InputEvent::Kind::MouseMove, position);
}

void InjectedInput::Press(Vector2 position, int button) {
    // The move comes first because applying a button event ignores its position.
    MoveMouse(position);
    Push(InputEvent::Kind::MouseDown, position, button);
}

void InjectedInput::Release(Vector2 position, int button) {
    MoveMouse(position);
    Push(InputEvent::Kind::MouseUp, position, button);
}

void InjectedInput::Wheel(float delta) {
    Push(InputEvent::Kind::Wheel, Vector2{0.0f, delta});
}

void InjectedInput::TouchBegin(int fingerId, Vector2 position) {
    Push(InputEvent::Kind::TouchBegin, position, fingerId);
}

void InjectedInput::TouchMove(int fingerId, Vector2 position) {
    Push(InputEvent::Kind::TouchMove, position, fingerId);
}

void InjectedInput::TouchEnd(int fingerId, Vector2 position) {
    Push(InputEvent::Kind::TouchEnd, position, fingerId);
}

void InjectedInput::TouchCancel(int fingerId) {
    Push(InputEvent::Kind::TouchCancel, Vector2{}, fingerId);
}

void InjectedInput::KeyDown(KeyCode key) {
    Push(InputEvent::Kind::KeyDown, Vector2{}, static_cast<int>(key));
}

void InjectedInput::KeyUp(KeyCode key) {
    Push(InputEvent::Kind::KeyUp, Vector2{}, static_cast<int>(key));
}

void InjectedInput::Type(std::string_view utf8) {
    std::u16string units = Utf16::FromUtf8(utf8);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // Characters above U+FFFF arrive as two UTF-16 units and are joined into one event. D83D
        // DE00 gives 10000 + (3D << 10) + 200 = 1F600 in hex; the extra ++i skips the second unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            ++i;
        }
        Push(InputEvent::Kind::Text, Vector2{}, 0, c);
    }
}

}  // namespace engine
