// Lists the sound events and music a web build could fetch ahead of play. Nothing needs fetching
// ahead in any build of the game, so both operations do nothing.
#pragma once

#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace level {

class PreloadResourcesInWeb : public engine::Behaviour {
    ENGINE_TYPE_NAME(PreloadResourcesInWeb)
public:
    std::vector<engine::AudioEvent> audioClips;
    std::vector<engine::AudioEvent> musicClips;

    void PreloadIfNeeded() {}
    void PreloadMusic() {}
};

}  // namespace level
