/*
 * Stores the two injected pointers; the switching itself is inline in the header.
 */
#include "app/audio/SoundService.h"

namespace app {

SoundService::SoundService(std::shared_ptr<MusicSettings> musicSettings,
                           std::shared_ptr<engine::AudioManager> audio)
    : musicSettings_(std::move(musicSettings)), audio_(std::move(audio)) {}

}  // namespace app
