// Registers the application's audio: its one audio manager (with the game's audio event table),
// the music settings, and the music and sound services.
#pragma once

#include <memory>
#include <string>

#include "app/audio/MusicSettings.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class AudioInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(AudioInstaller)
public:
    MusicSettings musicSettings;
    // Content key of the audio event table; a table that cannot be read is logged and leaves
    // the manager without events.
    std::string eventTableKey = "AudioEvents";
    // Used as it is when set (tests give one over the recording backend).
    std::shared_ptr<engine::AudioManager> audioManager;

    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
