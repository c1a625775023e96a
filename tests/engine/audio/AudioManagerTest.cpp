/*
 * Drives an AudioManager through simulated frames and checks what reaches a recording backend. The
 * fixture gives the manager a small event table and a loader that makes silent clips, so no file
 * or sound device is involved. Tests call the manager, step the player, whose frames move fades
 * and voice positions forward, and then read the backend's voices and its call list. A voice that
 * has ended or was stopped is looked up as null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/audio/null/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

constexpr double kFrame = 0.25;  // exact in binary, so fades land on whole frames

// Clips made in memory: "<name>:<seconds>" is a silent mono clip of that length at 8 kHz.
std::shared_ptr<const AudioSamples> MakeClip(const std::string& path) {
    // A path without a colon yields null, which is how Sfx/Broken stands for a clip that cannot be
    // loaded.
    auto colon = path.find(':');
    if (colon == std::string::npos) {
        return nullptr;
    }
    auto clip = std::make_shared<AudioSamples>();
    clip->Name = path;
    clip->SampleRate = 8000;
    clip->Channels = 1;
    // For pop:0.5 this gives 0.5 * 8000 = 4000 samples, which play out in two frames.
    clip->Samples.assign(static_cast<std::size_t>(std::stod(path.substr(colon + 1)) * 8000), 0.0f);
    return clip;
}

// An empty group or an unset option leaves the choice to the manager, which takes MusicVolume and
// looping for music, and SfxVolume without looping for sounds. The last value is the fade-out in
// seconds.
AudioEventTable MakeTable() {
    AudioEventTable table;
    table.Add({"Music/Lobby", "lobby:30", 0.8f, "", std::nullopt, std::nullopt});
    table.Add({"Music/Gameplay", "gameplay:30", 1.0f, "", std::nullopt, 0.5f});
    table.Add({"Sfx/Pop", "pop:0.5", 1.0f, "", std::nullopt, std::nullopt});
    table.Add({"Sfx/Ui", "ui:1", 0.5f, "UiVolume", std::nullopt, std::nullopt});
    table.Add({"Sfx/Broken", "broken", 1.0f, "", std::nullopt, std::nullopt});
    return table;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        rec = backend.get();
        audio = std::make_unique<AudioManager>(MakeTable(), std::move(backend));
        audio->SetClipLoader(MakeClip);
    }

    void Step(int frames = 1) { player.StepFrames(frames, kFrame); }
    // PlayMusic does not return the voice, so it is read from the newest Play call; back() needs
    // at least one such call.
    VoiceId LastPlayed() const { return rec->CallsOf(AudioCallKind::Play).back().Voice; }

    // Declared before the manager so that it is destroyed after it.
    Player player;
    RecordingAudioBackend* rec = nullptr;
    std::unique_ptr<AudioManager> audio;
};

TEST_F(AudioManagerTest, NewMusicFadesTheOtherOutAndStopsIt) {
    ASSERT_TRUE(audio->PlayMusic("Music/Lobby"));
    VoiceId lobby = LastPlayed();
    EXPECT_TRUE(rec->Voice(lobby)->Settings.Loop);
    EXPECT_TRUE(rec->Voice(lobby)->Settings.IsMusic);
    EXPECT_EQ(rec->Voice(lobby)->Settings.Group, "MusicVolume");
    ASSERT_TRUE(audio->PlayMusic("Music/Gameplay"));
    VoiceId gameplay = LastPlayed();
    EXPECT_NE(gameplay, lobby);
    EXPECT_FALSE(audio->IsMusicPlaying("Music/Lobby"));
    EXPECT_TRUE(audio->IsMusicPlaying("Music/Gameplay"));

    rec->ClearCalls();
    Step(3);
    // The default one-second fade from the event's volume 0.8, a quarter per frame.
    auto volumes = rec->CallsOf(AudioCallKind::SetVolume);
    ASSERT_EQ(volumes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(volumes[i].Voice, lobby);
        // Gives 0.6, 0.4 and 0.2. Gameplay adds no SetVolume call, so new music starts at its own
        // volume instead of fading in.
        EXPECT_NEAR(volumes[i].Value, 0.8f * (3 - i) / 4.0f, 1e-6f);
    }
    ASSERT_NE(rec->Voice(lobby), nullptr);
    // The fourth frame completes the fade, and the voice is stopped.
    Step();
    EXPECT_EQ(rec->Voice(lobby), nullptr);
    EXPECT_EQ(rec->CallsOf(AudioCallKind::Stop).size(), 1u);
    EXPECT_EQ(rec->Voice(gameplay)->Settings.Volume, 1.0f);

    // The gameplay event has its own half-second fade; without fade-out it stops at once.
    audio->PlayMusic("Music/Lobby", true, false);
    EXPECT_EQ(rec->Voice(gameplay), nullptr);
}

TEST_F(AudioManagerTest, ReplayingMusicKeepsItAndReplayingDuringItsFadeRestartsIt) {
    audio->PlayMusic("Music/Lobby");
    VoiceId first = LastPlayed();
    audio->PlayMusic("Music/Lobby");
    EXPECT_EQ(rec->CallsOf(AudioCallKind::Play).size(), 1u);

    audio->StopMusic("Music/Lobby");
    Step();
    ASSERT_NE(rec->Voice(first), nullptr);  // still fading
    audio->PlayMusic("Music/Lobby");
    EXPECT_EQ(rec->Voice(first), nullptr);
    VoiceId second = LastPlayed();
    EXPECT_NE(second, first);
    // Two seconds, longer than the one-second fade: had the old fade carried over to the new
    // voice, it would be gone by now.
    Step(8);
    EXPECT_TRUE(audio->IsMusicPlaying("Music/Lobby"));
    EXPECT_NEAR(rec->Voice(second)->Settings.Volume, 0.8f, 1e-6f);

    // Without stopping the others both play.
    audio->PlayMusic("Music/Gameplay", false);
    EXPECT_TRUE(audio->IsMusicPlaying("Music/Lobby"));
    EXPECT_TRUE(audio->IsMusicPlaying("Music/Gameplay"));
    audio->StopAllMusic(false);
    EXPECT_TRUE(rec->PlayingVoices().empty());
}

TEST_F(AudioManagerTest, PauseAndUnpause) {
    // Music switched off first, then started: it plays paused and the switch back on resumes it.
    audio->PauseAllMusic(true);
    audio->PlayMusic("Music/Lobby");
    audio->PauseMusic("Music/Lobby");
    VoiceId lobby = LastPlayed();
    EXPECT_TRUE(audio->IsMusicPaused("Music/Lobby"));
    // A paused music still counts as playing.
    EXPECT_TRUE(audio->IsMusicPlaying("Music/Lobby"));
    Step(4);
    EXPECT_EQ(rec->Voice(lobby)->Position, 0.0);
    // Also lifts the pause that PauseMusic set by name.
    audio->UnpauseAllMusic();
    EXPECT_FALSE(audio->IsMusicPaused("Music/Lobby"));
    Step();
    EXPECT_EQ(rec->Voice(lobby)->Position, kFrame);

    // A music on its way out keeps fading under an ordinary pause; a forced pause holds it.
    audio->PlayMusic("Music/Gameplay");
    VoiceId gameplay = LastPlayed();
    audio->PauseAllMusic();
    EXPECT_FALSE(rec->Voice(lobby)->Paused);
    EXPECT_TRUE(rec->Voice(gameplay)->Paused);
    // The fade runs for one frame and is then held through the next eight. After unpausing, the
    // remaining three of its four frames finish it, so holding a fade does not restart it.
    Step();
    audio->PauseAllMusic(true);
    EXPECT_TRUE(rec->Voice(lobby)->Paused);
    Step(8);
    ASSERT_NE(rec->Voice(lobby), nullptr);
    audio->UnpauseAllMusic();
    Step(3);
    EXPECT_EQ(rec->Voice(lobby), nullptr);

    // A paused music stops at once even when a fade is allowed.
    audio->PauseMusic("Music/Gameplay");
    audio->StopMusic("Music/Gameplay");
    EXPECT_EQ(rec->Voice(gameplay), nullptr);
    EXPECT_FALSE(audio->IsMusicPlaying("Music/Gameplay"));
}

TEST_F(AudioManagerTest, GlobalSwitchBlocksSoundsButNotMusic) {
    VoiceId pop = audio->PlaySound("Sfx/Pop");
    ASSERT_NE(pop, NoVoice);
    audio->PlayMusic("Music/Lobby");
    audio->SetSoundPlaybackDisabled(true);
    EXPECT_EQ(rec->Voice(pop), nullptr);  // what was playing stops
    rec->ClearCalls();
    EXPECT_EQ(audio->PlaySound("Sfx/Pop"), NoVoice);
    EXPECT_EQ(audio->PlaySoundAt("Sfx/Ui", {1, 2, 0}), NoVoice);
    EXPECT_TRUE(rec->CallsOf(AudioCallKind::Play).empty());
    EXPECT_TRUE(audio->IsMusicPlaying("Music/Lobby"));

    audio->SetSoundPlaybackDisabled(false);
    // Gives a delayed replay a frame in which to show up.
    Step();
    EXPECT_TRUE(rec->CallsOf(AudioCallKind::Play).empty());  // nothing blocked is replayed
    EXPECT_NE(audio->PlaySound("Sfx/Pop"), NoVoice);
}

TEST_F(AudioManagerTest, SoundsEndWithTheirClipAndPlayInTheirGroups) {
    VoiceId pop = audio->PlaySound("Sfx/Pop");
    VoiceId ui = audio->PlaySound("Sfx/Ui");
    EXPECT_EQ(rec->Voice(pop)->Settings.Group, "SfxVolume");
    EXPECT_FALSE(rec->Voice(pop)->Settings.Loop);
    EXPECT_EQ(rec->Voice(ui)->Settings.Group, "UiVolume");
    EXPECT_EQ(rec->Voice(ui)->Settings.Volume, 0.5f);
    // Two frames are 0.5 seconds, the whole length of pop; ui lasts one second and needs two more.
    Step(2);
    EXPECT_EQ(rec->Voice(pop), nullptr);
    EXPECT_NE(rec->Voice(ui), nullptr);
    Step(2);
    EXPECT_EQ(rec->Voice(ui), nullptr);

    struct Case {
        float set;
        float expected;
    };
    // Values are clamped to 0..1 and NaN counts as 0; the backend has to hold the same clamped
    // value as the manager.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{NAN, 0.0f}}) {
        audio->SetGroupVolume("SfxVolume", c.set);
        EXPECT_EQ(audio->GroupVolume("SfxVolume"), c.expected) << c.set;
        EXPECT_EQ(rec->GroupVolume("SfxVolume"), c.expected) << c.set;
    }
    audio->SetGroupVolume("MusicVolume", 0.5f);
    EXPECT_EQ(rec->GroupVolume("MusicVolume"), 0.5f);
    // Still 0 from the last case, so setting one group leaves the others alone; a group that was
    // not set reads as 1.
    EXPECT_EQ(audio->GroupVolume("SfxVolume"), 0.0f);
    EXPECT_EQ(audio->GroupVolume("NeverSet"), 1.0f);
}

TEST_F(AudioManagerTest, PositionalSoundsPanAgainstTheListener) {
    EXPECT_EQ(rec->Voice(audio->PlaySoundAt("Sfx/Pop", {7, 0, 0}))->Settings.Pan,
              0.0f);  // no listener width yet
    audio->SetListener({2, 5, 0}, 10.0f);
    struct Case {
        float x;
        float pan;
    };
    // The pan is the horizontal distance divided by the listener width, limited to -1..1: (7 - 2)
    // / 10 = 0.5, while (40 - 2) / 10 = 3.8 becomes 1. The y and z values differ from the
    // listener's and must not matter.
    for (Case c : {Case{7, 0.5f}, Case{-3, -0.5f}, Case{40, 1.0f}, Case{-40, -1.0f}, Case{2, 0.0f}}) {
        VoiceId v = audio->PlaySoundAt("Sfx/Pop", {c.x, -100, 3});
        ASSERT_NE(v, NoVoice);
        EXPECT_FLOAT_EQ(rec->Voice(v)->Settings.Pan, c.pan) << c.x;
    }
    EXPECT_EQ(rec->Voice(audio->PlaySound("Sfx/Pop"))->Settings.Pan, 0.0f);
}

TEST_F(AudioManagerTest, BadEventsPlayNothingAndSayWhy) {
    LogCapture log;
    EXPECT_FALSE(audio->PlayMusic(AudioEvent{}));
    EXPECT_EQ(audio->PlaySound(AudioEvent{}), NoVoice);
    audio->PauseMusic(AudioEvent{});
    audio->StopMusic(AudioEvent{});
    // An empty event means nothing to play, so the four calls log nothing.
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_FALSE(audio->PlayMusic("Music/Missing"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to play audio event 'Music/Missing': no such event"));
    EXPECT_EQ(audio->PlaySound("Sfx/Broken"), NoVoice);
    EXPECT_EQ(audio->PlaySound("Sfx/Broken"), NoVoice);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);  // the broken clip is reported once
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to load audio clip 'broken'"));
    // Neither the missing event nor the broken clip got as far as the backend.
    EXPECT_TRUE(rec->Calls().empty());
}

}  // namespace
}  // namespace engine
