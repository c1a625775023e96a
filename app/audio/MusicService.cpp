/*
 * Passes music requests to the audio manager and remembers the on/off switch, so that music
 * started while it is off begins paused.
 */
#include "app/audio/MusicService.h"

namespace app {

MusicService::MusicService(std::shared_ptr<MusicSettings> musicSettings,
                           std::shared_ptr<engine::AudioManager> audio)
    : musicSettings_(std::move(musicSettings)), audio_(std::move(audio)) {}

void MusicService::SetActive(bool value) {
    if (value) {
        audio_->UnpauseAllMusic();
    } else {
        audio_->PauseAllMusic(true);
    }
    isActive_ = value;
}

void MusicService::StartMusic(const engine::AudioEvent& event) {
    if (!event.IsSet()) {
        return;
    }
    audio_->PlayMusic(event, true, true);
    // The track is started even with music off and then paused, so that SetActive(true) has
    // something to resume.
    if (!isActive_) {
        audio_->PauseMusic(event, false);
    }
}

void MusicService::StopMusic(const engine::AudioEvent& event) {
    if (event.IsSet()) {
        audio_->StopMusic(event, true);
    }
}

void MusicService::StopAllMusic() {
    audio_->StopAllMusic(true);
}

}  // namespace app
