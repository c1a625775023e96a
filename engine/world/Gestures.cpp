#include "engine/world/Gestures.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {

std::vector<GestureFinger> Gestures::Fingers() {
    Input::EnsureSampling();
    std::vector<GestureFinger> fingers;
    if (Input::TouchCount() > 0) {
        for (const Touch& t : Input::Touches()) {
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                fingers.push_back(GestureFinger{t.fingerId, t.position});
            }
        }
        return fingers;
    }
    if (Input::GetMouseButton(0)) {
        Vector2 mouse = Input::MousePosition();
        fingers.push_back(GestureFinger{-1, mouse});
        bool modifier = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
                        Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
        if (modifier) {
            Vector2 centre{static_cast<float>(Screen::Width()) * 0.5f,
                           static_cast<float>(Screen::Height()) * 0.5f};
            fingers.push_back(GestureFinger{-2, centre * 2.0f - mouse});
        }
    }
    return fingers;
}

int Gestures::FingerCount() {
    return static_cast<int>(Fingers().size());
}

float Gestures::WheelDelta() {
    return Input::MouseScrollDelta().y;
}

}  // namespace engine
