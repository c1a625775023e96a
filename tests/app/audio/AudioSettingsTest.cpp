// Music, sound and the settings switches on the recording audio backend: the first start writes
// and applies both switches, music off plays music paused, sound off silences popup sounds, and a
// switch survives a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/audio/AudioInstaller.h"
#include "app/audio/IMusicService.h"
#include "app/audio/ISettingsService.h"
#include "app/audio/PopupSounds.h"
#include "app/audio/SettingsInstaller.h"
#include "app/audio/SettingsService.h"
#include "engine/audio/null/RecordingAudioBackend.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace app::test {
namespace {

// The smallest popup that can be created: it binds nothing, and the sound test only raises its
// show and hide events.
class TestPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(TestPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// One second of mono sound: 22050 samples at 22050 a second, all at the same low level. It serves
// as the clip for every key, so no sound files are needed.
std::shared_ptr<const engine::AudioSamples> Tone() {
    auto clip = std::make_shared<engine::AudioSamples>();
    clip->Name = "tone";
    clip->SampleRate = 22050;
    clip->Channels = 1;
    clip->Samples.assign(22050, 0.1f);
    return clip;
}

// Builds the real installers, container and audio manager on a recording backend, so the tests can
// switch settings and read back what was played. Start and Stop can be repeated within a test to
// act out a restart on the same folder.
class AudioSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // preferences.
        folder = (std::filesystem::temp_directory_path() / ("quillory-audio-" + std::to_string(::getpid())))
                     .string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataPaths::SetPersistentDataPath(folder);
        // Reloaded after the path changes and before Start, so that the settings service sees an
        // empty store, as on a first start.
        engine::PlayerPrefs::ReloadForTests();
        Start();
    }
    void TearDown() override {
        // The services are let go before the preferences are reloaded and the folder is removed,
        // so nothing of the application is left working on a deleted store.
        Stop();
        engine::PlayerPrefs::ReloadForTests();
        std::filesystem::remove_all(folder);
    }
    // Builds the application's audio and settings as a start of the game does.
    void Start() {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The pointer is taken before ownership moves into the manager. It does not own the
        // backend, so it may be used only while that manager lives, and each Start replaces it.
        recorder = backend.get();
        engine::AudioEventTable table;
        for (const char* key : {"LobbyMusic", "PopupOpen", "PopupClose"}) {
            table.Add({key, key, 1.0f, {}, std::nullopt, std::nullopt});
        }
        auto audio = std::make_shared<engine::AudioManager>(std::move(table), std::move(backend));
        audio->SetClipLoader([](const std::string&) { return Tone(); });
        manager = audio;
        auto& installers = engine::GameObject::Create("Installers");
        auto& audioInstaller = installers.AddComponent<AudioInstaller>();
        audioInstaller.audioManager = audio;
        audioInstaller.musicSettings.lobbyMusic = "LobbyMusic";
        engine::ContainerBuilder builder;
        audioInstaller.Configure(builder);
        installers.AddComponent<SettingsInstaller>().Configure(builder);
        container = builder.Build();
        settings = container->Resolve<ISettingsService>();
        music = container->Resolve<IMusicService>();
        // The object only carries the installers while the container is built; the services are
        // already resolved and held by the fixture.
        engine::Object::DestroyImmediate(installers);
    }
    void Stop() {
        // The fixture's own references go first, then the container is disposed, and the manager
        // is released last. The check on the container lets Stop run when nothing was built.
        settings.reset();
        music.reset();
        if (container) {
            container->Dispose();
            container.reset();
        }
        manager.reset();
    }
    void Restart() {
        Stop();
        // Drops the values held in memory, so the next Start can see only what was written to the
        // folder.
        engine::PlayerPrefs::ReloadForTests();
        Start();
    }
    std::size_t SoundsPlayed() const {
        std::size_t count = 0;
        for (const auto& call : recorder->CallsOf(engine::AudioCallKind::Play)) {
            // Starting lobby music also records a Play call, so music is left out. The count
            // covers the calls since the last Start, as every Start makes a new backend.
            count += call.Settings.IsMusic ? 0 : 1;
        }
        return count;
    }

    std::string folder;
    engine::Player player;
    engine::RecordingAudioBackend* recorder = nullptr;
    std::shared_ptr<engine::AudioManager> manager;
    std::shared_ptr<engine::Container> container;
    std::shared_ptr<ISettingsService> settings;
    std::shared_ptr<IMusicService> music;
};

TEST_F(AudioSettingsTest, TheFirstStartWritesAndAppliesBothSwitchesOn) {
    EXPECT_TRUE(settings->IsMusicActive().Value());
    EXPECT_TRUE(settings->IsSoundActive().Value());
    EXPECT_TRUE(music->IsActive());
    EXPECT_FALSE(manager->IsSoundPlaybackDisabled());
    // The default of -1 tells a stored 1 from a missing key, and the reload makes sure that the
    // value comes from the file.
    engine::PlayerPrefs::ReloadForTests();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsService::IS_MUSIC_ACTIVE_KEY, -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsService::IS_SOUND_ACTIVE_KEY, -1), 1);
}

TEST_F(AudioSettingsTest, WithMusicOffTheLobbyMusicStartsPausedAndSwitchingOnUnpausesIt) {
    settings->IsMusicActive().SetValue(false);
    EXPECT_FALSE(music->IsActive());
    music->StartLobbyMusic();
    // Playing and paused hold together: a paused track still counts as playing until it is
    // stopped.
    EXPECT_TRUE(manager->IsMusicPlaying("LobbyMusic"));
    EXPECT_TRUE(manager->IsMusicPaused("LobbyMusic"));
    settings->IsMusicActive().SetValue(true);
    EXPECT_FALSE(manager->IsMusicPaused("LobbyMusic"));
    settings->IsMusicActive().SetValue(false);
    EXPECT_TRUE(manager->IsMusicPaused("LobbyMusic")) << "switching off pauses what plays";
    music->StopLobbyMusic();
    EXPECT_FALSE(manager->IsMusicPlaying("LobbyMusic"));
}

TEST_F(AudioSettingsTest, SoundOffSilencesPopupSoundsAndSwitchingOnReplaysNone) {
    auto& object = engine::GameObject::Create("Popup");
    // Kept inactive while it is put together, so the components wake only once the sound lists are
    // filled and the manager is injected.
    object.SetActive(false);
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasGroup>();
    auto& popup = object.AddComponent<TestPopup>();
    auto& sounds = object.AddComponent<PopupSounds>();
    sounds.openSounds = {"PopupOpen", engine::AudioEvent()};
    sounds.closeSounds = {"PopupClose"};
    sounds.Construct(manager);
    object.SetActive(true);

    popup.OnShowStartedEvent().Raise();
    popup.OnHideStartedEvent().Raise();
    // Three events are configured but only two have a key: one open sound and one close sound.
    EXPECT_EQ(SoundsPlayed(), 2u) << "the unset event plays nothing";

    settings->IsSoundActive().SetValue(false);
    EXPECT_TRUE(manager->IsSoundPlaybackDisabled());
    popup.OnShowStartedEvent().Raise();
    EXPECT_EQ(SoundsPlayed(), 2u);
    settings->IsSoundActive().SetValue(true);
    // A frame passes after switching back on, which would give a sound held back while off the
    // chance to play. The count stays at 2, so it was dropped, and only the next event brings it
    // to 3.
    player.StepFrame();
    EXPECT_EQ(SoundsPlayed(), 2u);
    popup.OnHideStartedEvent().Raise();
    EXPECT_EQ(SoundsPlayed(), 3u);
}

TEST_F(AudioSettingsTest, ASwitchSurvivesARestart) {
    settings->IsMusicActive().SetValue(false);
    settings->IsSoundActive().SetValue(false);
    // A first start writes both switches as on, so finding them off afterwards shows that stored
    // values win over the defaults.
    Restart();
    EXPECT_FALSE(settings->IsMusicActive().Value());
    EXPECT_FALSE(settings->IsSoundActive().Value());
    // The services must follow the stored switches too, not only the settings that report them.
    EXPECT_FALSE(music->IsActive());
    EXPECT_TRUE(manager->IsSoundPlaybackDisabled());
}

}  // namespace
}  // namespace app::test
