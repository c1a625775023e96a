// Switches all sound effects of the audio manager on or off.
#pragma once

#include <memory>

#include "app/audio/ISoundService.h"
#include "app/audio/MusicSettings.h"
#include "engine/audio/AudioManager.h"
#include "engine/di/Inject.h"

namespace app {

class SoundService : public ISoundService {
public:
    ENGINE_TYPE_NAME(SoundService)
    using Inject = engine::Inject<MusicSettings, engine::AudioManager>;
    using Interfaces = engine::Interfaces<ISoundService>;

    SoundService(std::shared_ptr<MusicSettings> musicSettings, std::shared_ptr<engine::AudioManager> audio);
    // The manager takes a disabled flag, so the value is inverted: SetActive(false) passes true.
    // No copy of the switch is kept here.
    void SetActive(bool value) override { audio_->SetSoundPlaybackDisabled(!value); }

private:
    std::shared_ptr<MusicSettings> musicSettings_;
    // Must not be null, since SetActive uses it without a check.
    std::shared_ptr<engine::AudioManager> audio_;
};

}  // namespace app
