/*
 * Applies input requests to one event system, found on demand and remembered. Counted requests
 * toggle the event system itself, while the whitelist lives in the input module on the same
 * object, so the state of one never changes the other. Except for unblocking, the operations go
 * through a lookup that throws when no event system exists.
 */
#include "ui/input/UIInputSystem.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/ui/BaseInputModule.h"
#include "ui/input/VornInputModule.h"

namespace ui {

engine::EventSystem* UIInputSystem::FindEventSystem() {
    // The reference empties when the event system is destroyed, for example with its scene, and
    // the search below then runs again.
    if (engine::EventSystem* cached = cachedEventSystem_.Get()) {
        return cached;
    }
    engine::EventSystem* found = engine::EventSystem::Current();
    if (found == nullptr) {
        std::vector<engine::EventSystem*> all = engine::EventSystem::All();
        if (all.empty()) {
            return nullptr;
        }
        found = all.front();
    }
    cachedEventSystem_ = engine::Ref<engine::EventSystem>(found);
    return found;
}

engine::EventSystem& UIInputSystem::TargetEventSystem() {
    if (engine::EventSystem* found = FindEventSystem()) {
        return *found;
    }
    throw engine::InvalidOperationException(
        "Failed to find the event system of the input gate: the loaded scenes have none");
}

VornInputModule* UIInputSystem::FindModule() {
    return TargetEventSystem().GetComponent<VornInputModule>();
}

engine::GameObject* UIInputSystem::TheOnlyClickableObject() {
    VornInputModule* module = FindModule();
    return module != nullptr ? module->TheOnlyClickableObject() : nullptr;
}

void UIInputSystem::DisableInput() {
    // Resolved before the count changes, so a throw leaves the count as it was.
    engine::EventSystem& eventSystem = TargetEventSystem();
    ++disableInputRequestCounter_;
    // Only the first open request switches the event system off; a second one just raises the
    // count to 2.
    if (disableInputRequestCounter_ <= 1) {
        eventSystem.SetEnabled(false);
    }
}

void UIInputSystem::EnableInput() {
    engine::EventSystem& eventSystem = TargetEventSystem();
    if (disableInputRequestCounter_ > 0) {
        --disableInputRequestCounter_;
    }
    // From a count of 2, the first call leaves 1 and input stays off; the second reaches 0 and
    // turns it on.
    if (disableInputRequestCounter_ == 0) {
        eventSystem.SetEnabled(true);
    }
}

void UIInputSystem::BlockAllClicksExcept(engine::GameObject* target) {
    engine::EventSystem& eventSystem = TargetEventSystem();
    VornInputModule* module = eventSystem.GetComponent<VornInputModule>();
    if (module == nullptr) {
        if (engine::BaseInputModule* current = eventSystem.CurrentInputModule()) {
            // Removed immediately rather than later, so the old module is gone before its
            // replacement is added to the same object.
            engine::Object::DestroyImmediate(current);
        }
        module = &eventSystem.GetGameObject().AddComponent<VornInputModule>();
    }
    module->BlockAllClicksExcept(target);
}

void UIInputSystem::UnblockAllClicks() {
    // Without an event system (the scene shutting down) nothing is blocked.
    engine::EventSystem* eventSystem = FindEventSystem();
    if (VornInputModule* module =
            eventSystem != nullptr ? eventSystem->GetComponent<VornInputModule>() : nullptr) {
        module->UnblockAll();
    }
}

}  // namespace ui
