/*
 * Builds the list of fingers that camera gestures may use. Fingers and WheelDelta both collect the
 * raw fingers and hand them to Sync, which updates the shared PressState on the first call of a
 * frame; later calls in that frame reuse its claims. The mirrored mouse finger is added after
 * claimed fingers are dropped, so it is not put to the filter itself.
 */
#include "engine/world/Gestures.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

struct PressState {
    Gestures::PressFilter filter = nullptr;
    std::int64_t frame = -1;
    std::uint64_t run = 0;
    std::vector<int> down;     // fingers seen down, raw ids
    std::vector<int> claimed;  // of those, the ones whose press the filter claimed
    bool wheelClaimed = false;
};

PressState& State() {
    static PressState state;
    return state;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Claims(Vector2 position) {
    Gestures::PressFilter filter = State().filter;
    return filter != nullptr && filter(position);
}

// The raw fingers that are down: touches, or else the mouse's button 0.
void RawFingers(std::vector<GestureFinger>& out) {
    out.clear();
    if (Input::TouchCount() > 0) {
        for (const Touch& t : Input::Touches()) {
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                out.push_back(GestureFinger{t.fingerId, t.position});
            }
        }
        // Returns even if each touch has just ended, so the mouse button is not read as a finger
        // in that frame.
        return;
    }
    if (Input::GetMouseButton(0)) {
        out.push_back(GestureFinger{Gestures::MouseFingerId, Input::MousePosition()});
    }
}

// Once per frame: asks the filter about fingers seen down for the first time, forgets lifted
// ones, and about the wheel.
void Sync(const std::vector<GestureFinger>& raw) {
    PressState& s = State();
    if (s.frame == Time::FrameCount() && s.run == Player::RunCount()) {
        return;
    }
    if (s.run != Player::RunCount()) {
        // In a new run, fingers still held count as new and are put to the filter again.
        s.down.clear();
        s.claimed.clear();
    }
    s.frame = Time::FrameCount();
    s.run = Player::RunCount();
    std::vector<int> down;
    down.reserve(raw.size());
    for (const GestureFinger& finger : raw) {
        down.push_back(finger.id);
        // A finger claimed at its press is in s.down the next frame, so dragging it off the UI
        // does not free it, and one pressed on the world stays free when it crosses UI.
        if (!Contains(s.down, finger.id) && Claims(finger.position)) {
            s.claimed.push_back(finger.id);
        }
    }
    // A lifted finger loses its claim here, so a later press that reuses its id is asked about
    // afresh.
    std::erase_if(s.claimed, [&down](int id) { return !Contains(down, id); });
    s.down = std::move(down);
    s.wheelClaimed = Input::MouseScrollDelta().y != 0.0f && Claims(Input::MousePosition());
}

}  // namespace

void Gestures::SetPressFilter(PressFilter filter) {
    State().filter = filter;
}

Gestures::PressFilter Gestures::GetPressFilter() {
    return State().filter;
}

std::vector<GestureFinger> Gestures::Fingers() {
    Input::EnsureSampling();
    std::vector<GestureFinger> fingers;
    RawFingers(fingers);
    Sync(fingers);
    const std::vector<int>& claimed = State().claimed;
    std::erase_if(fingers, [&claimed](const GestureFinger& f) { return Contains(claimed, f.id); });
    if (fingers.size() == 1 && fingers[0].id == MouseFingerId) {
        bool modifier = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
                        Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
        if (modifier) {
            Vector2 centre{static_cast<float>(Screen::Width()) * 0.5f,
                           static_cast<float>(Screen::Height()) * 0.5f};
            // On an 800 by 600 screen, a mouse at (500, 300) gives a mirrored finger at (300,
            // 300).
            fingers.push_back(GestureFinger{MirroredFingerId, centre * 2.0f - fingers[0].position});
        }
    }
    return fingers;
}

int Gestures::FingerCount() {
    return static_cast<int>(Fingers().size());
}

float Gestures::WheelDelta() {
    Input::EnsureSampling();
    std::vector<GestureFinger> raw;
    RawFingers(raw);
    Sync(raw);
    return State().wheelClaimed ? 0.0f : Input::MouseScrollDelta().y;
}

}  // namespace engine
