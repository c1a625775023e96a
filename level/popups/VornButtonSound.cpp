/*
 * Ties PlaySound to the click event of the button found in Awake: the listener is added on enable
 * and removed on disable, and listening_ keeps it from being added twice.
 */
#include "level/popups/VornButtonSound.h"

#include "engine/core/GameObject.h"

namespace level {

void VornButtonSound::Awake() {
    button_ = GetGameObject().GetComponent<ui::VornButton>();
}

void VornButtonSound::OnEnable() {
    if (auto* button = button_.Get(); button != nullptr && !listening_) {
        listener_ = button->OnClick().AddListener([this] { PlaySound(); });
        listening_ = true;
    }
}

void VornButtonSound::OnDisable() {
    if (auto* button = button_.Get(); button != nullptr && listening_) {
        button->OnClick().RemoveListener(listener_);
    }
    listening_ = false;
}

void VornButtonSound::PlaySound() {
    if (!soundEvent.IsSet()) {
        return;
    }
    // The audio manager is held weakly, so a click after it is gone plays nothing.
    if (auto audio = audio_.lock()) {
        audio->PlaySound(soundEvent);
    }
}

}  // namespace level
