/*
 * Keeps one process-wide input state that Sample brings forward frame by frame and the getters
 * only read. Sample drops what lasted a single frame, polls one source and passes the events in
 * order to Apply, which changes buttons, keys, touches and text. Touches also feed the mouse
 * fields, through the same press and release helpers as real buttons. Nothing changes until Sample
 * runs, so EnsureSampling has to hook it into the player loop first, or the caller has to run it
 * directly.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/base/Exceptions.h"
#include "engine/base/Utf16.h"
#include "engine/core/PlayerLoop.h"

namespace engine {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    InjectedInput injected;
    InputSource* source = nullptr;
    std::vector<InputEvent> events;

    Vector2 mouse;
    // held carries over from frame to frame, while down and up record only the changes made since
    // the last Sample began.
    std::array<bool, Input::MouseButtonCount> held{};
    std::array<bool, Input::MouseButtonCount> down{};
    std::array<bool, Input::MouseButtonCount> up{};
    Vector2 scroll;
    std::vector<Touch> touches;
    bool simulateMouse = true;
    int primaryFinger = -1;  // the finger that drives the mouse
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
    std::string text;

    bool hooked = false;
    // The loop epoch in which hook was added; the id is used only while the two epochs match.
    std::uint64_t epoch = 0;
    PlayerLoop::HookId hook = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::MouseButtonCount;
}

// Maps anything outside the enum to slot 0, which is KeyCode::None. F12 is 11 and stays 11; 12 or
// a negative id, which wraps to a huge value, gives 0. Apply never sets slot 0, so such keys read
// as not pressed.
std::size_t KeyIndex(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    return index < kKeyCount ? index : 0;
}

// Finished touches stay listed until the next Sample, so they are skipped here: a finger that
// lifts and lands again within one frame gets a second entry. The pointer is valid only until
// touches grows or shrinks.
Touch* FindTouch(InputState& s, int fingerId) {
    for (Touch& t : s.touches) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}

// Only a real change sets the flag, so a repeated press while held is not a new down. A press and
// release in the same sample leave held false but down and up both true, so a quick click is still
// seen.
void PressButton(InputState& s, int button) {
    if (!s.held[static_cast<std::size_t>(button)]) {
        s.held[static_cast<std::size_t>(button)] = true;
        s.down[static_cast<std::size_t>(button)] = true;
    }
}

void ReleaseButton(InputState& s, int button) {
    if (s.held[static_cast<std::size_t>(button)]) {
        s.held[static_cast<std::size_t>(button)] = false;
        s.up[static_cast<std::size_t>(button)] = true;
    }
}

void EndTouch(InputState& s, const InputEvent& e, TouchPhase phase) {
    Touch* touch = FindTouch(s, e.id);
    if (touch == nullptr) {
        return;
    }
    // Only an ended touch takes the event's position; a cancelled one keeps its last known place,
    // since InjectedInput sends a zero position with a cancel.
    if (phase == TouchPhase::Ended) {
        touch->deltaPosition += e.position - touch->position;
        touch->position = e.position;
    }
    // The phase must change before the search below, or this finger would be found as still down
    // and take the mouse back.
    touch->phase = phase;
    if (s.simulateMouse && s.primaryFinger == e.id) {
        if (phase == TouchPhase::Ended) {
            s.mouse = e.position;
        }
        s.primaryFinger = -1;
        // Another finger still down takes over the mouse; the button goes up with the last one.
        for (const Touch& t : s.touches) {
            // Touches are listed in the order they began, so the oldest remaining finger takes
            // over. The mouse position stays put until that finger moves.
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                s.primaryFinger = t.fingerId;
                break;
            }
        }
        if (s.primaryFinger < 0) {
            ReleaseButton(s, 0);
        }
    }
}

void Apply(InputState& s, const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::MouseMove:
            s.mouse = e.position;
            break;
        case InputEvent::Kind::MouseDown:
            if (ValidButton(e.id)) {
                PressButton(s, e.id);
            }
            break;
        case InputEvent::Kind::MouseUp:
            if (ValidButton(e.id)) {
                ReleaseButton(s, e.id);
            }
            break;
        case InputEvent::Kind::Wheel:
            s.scroll += e.position;
            break;
        case InputEvent::Kind::TouchBegin: {
            if (FindTouch(s, e.id) != nullptr) {
                break;  // a finger cannot go down twice
            }
            s.touches.push_back(Touch{e.id, e.position, Vector2{}, TouchPhase::Began});
            if (s.simulateMouse && s.primaryFinger < 0) {
                s.primaryFinger = e.id;
                s.mouse = e.position;
                PressButton(s, 0);
            }
            break;
        }
        case InputEvent::Kind::TouchMove: {
            Touch* touch = FindTouch(s, e.id);
            if (touch == nullptr) {
                break;
            }
            // Adds up all moves of the frame: from x 10 to 14 and then 20 gives 4 + 6 = 10, the
            // whole distance since the previous frame.
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            // A touch that starts and moves in the same frame stays Began, so readers don't miss
            // its start.
            if (touch->phase != TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
            if (s.simulateMouse && s.primaryFinger == e.id) {
                s.mouse = e.position;
            }
            break;
        }
        case InputEvent::Kind::TouchEnd:
            EndTouch(s, e, TouchPhase::Ended);
            break;
        case InputEvent::Kind::TouchCancel:
            EndTouch(s, e, TouchPhase::Canceled);
            break;
        case InputEvent::Kind::KeyDown: {
            std::size_t k = KeyIndex(static_cast<KeyCode>(e.id));
            // Repeated key-down events while the key is held are dropped, so keyDown marks only
            // the first; index 0 stands for no known key.
            if (k != 0 && !s.keyHeld[k]) {
                s.keyHeld[k] = true;
                s.keyDown[k] = true;
            }
            break;
        }
        case InputEvent::Kind::KeyUp: {
            std::size_t k = KeyIndex(static_cast<KeyCode>(e.id));
            if (k != 0 && s.keyHeld[k]) {
                s.keyHeld[k] = false;
                s.keyUp[k] = true;
            }
            break;
        }
        case InputEvent::Kind::Text:
            Utf16::AppendUtf8(s.text, e.character);
            break;
    }
}

}  // namespace

Vector2 Input::MousePosition() {
    return State().mouse;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().held[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().down[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().up[static_cast<std::size_t>(button)];
}
Vector2 Input::MouseScrollDelta() {
    return State().scroll;
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw ArgumentOutOfRangeException("index");
    }
    return touches[static_cast<std::size_t>(index)];
}

// This is the live list, which the next Sample edits in place; copy whatever must last beyond the
// frame.
const std::vector<Touch>& Input::Touches() {
    return State().touches;
}
bool Input::TouchSupported() {
    return true;
}
bool Input::SimulateMouseWithTouches() {
    return State().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    State().simulateMouse = simulate;
}

bool Input::GetKey(KeyCode key) {
    return State().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keyDown[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keyUp[KeyIndex(key)];
}
const std::string& Input::InputString() {
    return State().text;
}

InjectedInput& Input::Injected() {
    EnsureSampling();
    return State().injected;
}

// The pointer is stored without ownership, so the source must stay alive until another one is set
// or Reset runs.
void Input::SetSource(InputSource* source) {
    State().source = source;
}

void Input::EnsureSampling() {
    InputState& s = State();
    // A different epoch means the earlier hook no longer counts, so a new one is added; within one
    // epoch repeated calls do nothing.
    if (s.hooked && s.epoch == PlayerLoop::Epoch()) {
        return;
    }
    s.hooked = true;
    s.epoch = PlayerLoop::Epoch();
    s.hook = PlayerLoop::Add(LoopPhase::Input, LoopSlot::InputSampling, [] { Input::Sample(); });
}

void Input::Sample() {
    InputState& s = State();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = Vector2{};
    s.text.clear();
    // Removal waits until now so that a finished touch stays visible, with its final phase, for
    // the frame in which it finished.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Surviving touches start out as Stationary with no movement; only a move or end event in this
    // frame's batch changes that.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{};
    }
    // Poll appends, so events left from the last frame would be applied twice without this.
    s.events.clear();
    InputSource* source = s.source != nullptr ? s.source : &s.injected;
    source->Poll(s.events);
    for (const InputEvent& e : s.events) {
        Apply(s, e);
    }
}

void Input::Reset() {
    InputState& s = State();
    // The hook has to be removed before the state is replaced, because that forgets its id.
    // Sampling then stays off until EnsureSampling is called again.
    if (s.hooked && s.epoch == PlayerLoop::Epoch()) {
        PlayerLoop::Remove(s.hook);
    }
    s = InputState{};
}

}  // namespace engine
