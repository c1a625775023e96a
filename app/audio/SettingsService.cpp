/*
 * The constructor loads both switches from the preferences, and Initialize subscribes a handler to
 * each. The handler stores the value, saves it and passes it to its audio service, so writing to a
 * property is enough to change a switch.
 */
#include "app/audio/SettingsService.h"

#include "engine/base/PlayerPrefs.h"

namespace app {

SettingsService::SettingsService(std::shared_ptr<IMusicService> musicService,
                                 std::shared_ptr<ISoundService> soundService)
    : musicService_(std::move(musicService)),
      soundService_(std::move(soundService)),
      isMusicActive_(engine::PlayerPrefs::GetInt(IS_MUSIC_ACTIVE_KEY, 1) != 0),
      isSoundActive_(engine::PlayerPrefs::GetInt(IS_SOUND_ACTIVE_KEY, 1) != 0) {}

void SettingsService::Initialize() {
    // Subscribing also delivers the current value, so the stored state reaches the services at
    // start without a separate call.
    subscription_.Add(isMusicActive_.Subscribe([this](const bool& value) { SetMusicActive(value); }));
    subscription_.Add(isSoundActive_.Subscribe([this](const bool& value) { SetSoundActive(value); }));
}

void SettingsService::SetMusicActive(bool value) {
    engine::PlayerPrefs::SetInt(IS_MUSIC_ACTIVE_KEY, value ? 1 : 0);
    engine::PlayerPrefs::Save();
    musicService_->SetActive(value);
}

void SettingsService::SetSoundActive(bool value) {
    engine::PlayerPrefs::SetInt(IS_SOUND_ACTIVE_KEY, value ? 1 : 0);
    engine::PlayerPrefs::Save();
    soundService_->SetActive(value);
}

void SettingsService::Dispose() {
    subscription_.Dispose();
}

}  // namespace app
