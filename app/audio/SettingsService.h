// Keeps the music and sound switches in the player preferences ("IsMusicActive",
// "IsSoundActive": 1 on, 0 off, on when missing) and applies them to the music and sound services.
// Every change, and the first value at start, is written and saved at once.
#pragma once

#include <memory>

#include "app/audio/IMusicService.h"
#include "app/audio/ISettingsService.h"
#include "app/audio/ISoundService.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"

namespace app {

class SettingsService : public ISettingsService, public engine::IInitializable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(SettingsService)
    static constexpr const char* IS_MUSIC_ACTIVE_KEY = "IsMusicActive";
    static constexpr const char* IS_SOUND_ACTIVE_KEY = "IsSoundActive";
    using Inject = engine::Inject<IMusicService, ISoundService>;
    using Interfaces = engine::Interfaces<ISettingsService, engine::IDisposable>;

    SettingsService(std::shared_ptr<IMusicService> musicService, std::shared_ptr<ISoundService> soundService);

    engine::ReactiveProperty<bool>& IsMusicActive() override { return isMusicActive_; }
    engine::ReactiveProperty<bool>& IsSoundActive() override { return isSoundActive_; }
    void Initialize() override;
    void Dispose() override;

private:
    void SetMusicActive(bool value);
    void SetSoundActive(bool value);

    std::shared_ptr<IMusicService> musicService_;
    std::shared_ptr<ISoundService> soundService_;
    engine::CompositeDisposable subscription_;
    engine::ReactiveProperty<bool> isMusicActive_;
    engine::ReactiveProperty<bool> isSoundActive_;
};

}  // namespace app
