// The music events of the game and the names of its two volume groups.
#pragma once

#include <string>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/TypeName.h"

namespace app {

struct MusicSettings {
    ENGINE_TYPE_NAME(MusicSettings)
    engine::AudioEvent gameplayMusic;
    engine::AudioEvent lobbyMusic;
    std::string mixerSfxGroup = engine::AudioManager::SfxGroup;
    std::string mixerMusicGroup = engine::AudioManager::MusicGroup;
};

}  // namespace app
