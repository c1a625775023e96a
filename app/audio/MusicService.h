// Plays the lobby and gameplay music through the audio manager. While the switch is off every
// music is paused (forcibly, fading ones too), and music started meanwhile starts paused.
#pragma once

#include <memory>

#include "app/audio/IMusicService.h"
#include "app/audio/MusicSettings.h"
#include "engine/audio/AudioManager.h"
#include "engine/di/Inject.h"

namespace app {

class MusicService : public IMusicService {
public:
    ENGINE_TYPE_NAME(MusicService)
    using Inject = engine::Inject<MusicSettings, engine::AudioManager>;
    using Interfaces = engine::Interfaces<IMusicService>;

    MusicService(std::shared_ptr<MusicSettings> musicSettings, std::shared_ptr<engine::AudioManager> audio);

    bool IsActive() const override { return isActive_; }
    void SetActive(bool value) override;
    void StartGameplayMusic() override { StartMusic(musicSettings_->gameplayMusic); }
    void StartLobbyMusic() override { StartMusic(musicSettings_->lobbyMusic); }
    void StopGameplayMusic() override { StopMusic(musicSettings_->gameplayMusic); }
    void StopLobbyMusic() override { StopMusic(musicSettings_->lobbyMusic); }
    void StopAllMusic() override;

private:
    void StartMusic(const engine::AudioEvent& event);
    void StopMusic(const engine::AudioEvent& event);

    std::shared_ptr<MusicSettings> musicSettings_;
    std::shared_ptr<engine::AudioManager> audio_;
    bool isActive_ = false;
};

}  // namespace app
