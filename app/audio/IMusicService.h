// The lobby and gameplay music, and the switch that pauses all music.
#pragma once

#include "engine/base/TypeName.h"

namespace app {

class IMusicService {
public:
    ENGINE_TYPE_NAME(IMusicService)
    virtual ~IMusicService() = default;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool value) = 0;
    virtual void StartGameplayMusic() = 0;
    virtual void StartLobbyMusic() = 0;
    virtual void StopGameplayMusic() = 0;
    virtual void StopLobbyMusic() = 0;
    virtual void StopAllMusic() = 0;
};

}  // namespace app
