/*
 * Filters whole frames ahead of the standard pointer handling. Process asks what lies under the
 * pointer, drops the frame if that is outside the allowed object, and otherwise runs the base
 * handling and then updates the held-press flag that the next frame consults.
 */
#include "ui/input/VornInputModule.h"

#include "engine/input/Input.h"

namespace ui {

void VornInputModule::Awake() {
    myEventSystem_ = engine::Ref<engine::EventSystem>(GetComponent<engine::EventSystem>());
    pointer_ = std::make_unique<engine::PointerEventData>(myEventSystem_.Get());
    PointerInputModule::Awake();
}

bool VornInputModule::PointerHeld() {
    // Touches take precedence over the mouse: while any are reported, one finger not yet ended or
    // cancelled counts as held, and the mouse button is not read.
    if (engine::Input::TouchCount() > 0) {
        for (const engine::Touch& touch : engine::Input::Touches()) {
            if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) {
                return true;
            }
        }
        return false;
    }
    return engine::Input::GetMouseButton(0);
}

engine::GameObject* VornInputModule::GetHoverUI() {
    engine::EventSystem* eventSystem = myEventSystem_.Get();
    if (eventSystem == nullptr) {
        eventSystem = GetEventSystem();
        myEventSystem_ = engine::Ref<engine::EventSystem>(eventSystem);
    }
    if (eventSystem == nullptr) {
        return nullptr;
    }
    if (!pointer_) {
        pointer_ = std::make_unique<engine::PointerEventData>(eventSystem);
    }
    pointer_->position = PrimaryPointerPosition();
    // The buffer is reused between frames, so the previous hits are dropped first.
    raycastResults_.clear();
    eventSystem->RaycastAll(*pointer_, raycastResults_);
    return raycastResults_.empty() ? nullptr : raycastResults_.front().gameObject.Get();
}

void VornInputModule::Process() {
    engine::GameObject* allowed = theOnlyClickableObject_.Get();
    if (allowed != nullptr && !holdingAcceptedPress_) {
        engine::GameObject* hover = GetHoverUI();
        if (hover == nullptr || !hover->IsChildOf(*allowed)) {
            return;
        }
    }
    bool pressStarted = engine::Input::GetMouseButtonDown(0);
    for (const engine::Touch& touch : engine::Input::Touches()) {
        pressStarted = pressStarted || touch.phase == engine::TouchPhase::Began;
    }
    engine::Ref<VornInputModule> self(this);
    ProcessPointerInput();
    // A handler may have destroyed the module.
    if (self) {
        // Updated after processing, so the release frame still sees the flag set and gets through,
        // and only then clears it. It is tracked without an allowed object too, so a press begun
        // before one is set keeps its release.
        holdingAcceptedPress_ = (holdingAcceptedPress_ || pressStarted) && PointerHeld();
    }
}

}  // namespace ui
