/*
 * Awake hooks the popup's show and hide events to Play, which sends each set event of the matching
 * list to the audio manager; OnDestroy ends both subscriptions, because their lambdas hold a raw
 * this.
 */
#include "app/audio/PopupSounds.h"

#include "engine/core/GameObject.h"

namespace app {

void PopupSounds::Awake() {
    ui::UIPopup* popup = GetGameObject().GetComponent<ui::UIPopup>();
    popup_ = popup;
    if (popup == nullptr) {
        return;
    }
    onOpen_ = popup->OnShowStartedEvent().Subscribe([this] { Play(openSounds); });
    onClose_ = popup->OnHideStartedEvent().Subscribe([this] { Play(closeSounds); });
}

void PopupSounds::OnDestroy() {
    onOpen_.Dispose();
    onClose_.Dispose();
}

void PopupSounds::Play(const std::vector<engine::AudioEvent>& sounds) {
    if (audio_ == nullptr) {
        return;
    }
    for (const engine::AudioEvent& sound : sounds) {
        // Unset entries in a list are skipped.
        if (sound.IsSet()) {
            audio_->PlaySound(sound);
        }
    }
}

}  // namespace app
