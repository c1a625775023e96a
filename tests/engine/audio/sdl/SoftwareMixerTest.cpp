/*
 * Compares the samples written by the software mixer with values worked out frame by frame, then
 * runs the SDL backend with and without a device. Mixer output is interleaved stereo, with left at
 * 2 * i and right at 2 * i + 1. The backend tests choose the driver through SDL_AUDIODRIVER, which
 * has to be set before a backend is made and is removed once the backend is gone, so that one test
 * does not change the next.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Host.h"

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/audio/sdl/SoftwareMixer.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kRate = 8000;

std::shared_ptr<const AudioSamples> Clip(std::vector<float> samples, int channels = 1, int rate = kRate) {
    auto clip = std::make_shared<AudioSamples>();
    clip->Name = "clip";
    clip->SampleRate = rate;
    clip->Channels = channels;
    clip->Samples = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioSamples> Constant(float value, int frames) {
    return Clip(std::vector<float>(static_cast<std::size_t>(frames), value));
}

std::vector<float> Mix(SoftwareMixer& mixer, int frames) {
    // The 99 filler would show in the result if Mix added to the buffer or left part of it
    // unwritten, so Mix has to overwrite all of it.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

VoiceSettings Settings(const char* group, float volume = 1.0f, float pan = 0.0f, bool loop = false) {
    VoiceSettings s;
    s.Group = group;
    s.Volume = volume;
    s.Pan = pan;
    s.Loop = loop;
    return s;
}

TEST(SoftwareMixer, GainIsVolumeTimesGroupSplitByPan) {
    struct Case {
        float volume, group, pan;
        float left, right;
    };
    // Pan lowers the side it moves away from and leaves the other alone: with pan 0.5 the left
    // becomes 0.5 * (1 - 0.5) = 0.25 and the right stays 0.5. In the last case volume 2 and pan 3
    // both count as 1.
    const Case cases[] = {
        {1, 1, 0, 0.5f, 0.5f}, {0.5f, 1, 0, 0.25f, 0.25f}, {0.5f, 0.5f, 0, 0.125f, 0.125f},
        {1, 1, 1, 0.0f, 0.5f}, {1, 1, -1, 0.5f, 0.0f},     {1, 1, 0.5f, 0.25f, 0.5f},
        {1, 0, 0, 0.0f, 0.0f}, {2, 1, 3, 0.0f, 0.5f},  // out of range values are clamped
    };
    for (const Case& c : cases) {
        SoftwareMixer mixer(kRate);
        mixer.SetGroupVolume("Sfx", c.group);
        mixer.Play(Constant(0.5f, 100), Settings("Sfx", c.volume, c.pan));
        std::vector<float> out = Mix(mixer, 4);
        // The first frame is already at the final level, so a new voice does not ramp up from
        // silence.
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], c.left) << c.volume << " " << c.group << " " << c.pan;
            EXPECT_FLOAT_EQ(out[2 * i + 1], c.right) << c.volume << " " << c.group << " " << c.pan;
        }
    }
}

TEST(SoftwareMixer, ChannelsResamplingAndClamping) {
    SoftwareMixer mixer(kRate);
    mixer.Play(Clip({0.1f, -0.1f, 0.2f, -0.2f}, 2), Settings("Sfx"));
    EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f}));

    // A clip at half the output rate is read at half steps, in between by straight lines.
    mixer.Play(Clip({0.0f, 0.4f, 0.8f}, 1, kRate / 2), Settings("Sfx"));
    std::vector<float> out = Mix(mixer, 6);
    // The read positions are 0, 0.5, 1, 1.5, 2 and 2.5. The last lies past the final sample, with
    // nothing to blend towards, so 0.8 is repeated.
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
    }
    EXPECT_EQ(mixer.VoiceCount(), 0);

    mixer.Play(Constant(0.8f, 10), Settings("Sfx"));
    mixer.Play(Constant(0.7f, 10), Settings("Music"));
    // 0.8 + 0.7 = 1.5 is limited to 1.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{1.0f, 1.0f}));
}

TEST(SoftwareMixer, VoicesEndLoopAndPause) {
    SoftwareMixer mixer(kRate);
    VoiceId once = mixer.Play(Clip({0.1f, 0.2f, 0.3f}), Settings("Sfx"));
    VoiceId looped = mixer.Play(Clip({0.01f, 0.02f}), Settings("Music", 1, 0, true));
    std::vector<float> out = Mix(mixer, 5);
    // The loop gives 0.01, 0.02, 0.01, 0.02, 0.01, and the other clip adds 0.1, 0.2, 0.3 and ends.
    // Five frames leave the loop before its second sample, which is why 0.02 comes first after the
    // pause.
    const float expected[] = {0.11f, 0.22f, 0.31f, 0.02f, 0.01f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
    }
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));

    mixer.SetPaused(looped, true);
    EXPECT_EQ(Mix(mixer, 3), std::vector<float>(6, 0.0f));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    mixer.SetPaused(looped, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.02f);  // goes on where it was held
    mixer.Stop(looped);
    EXPECT_FALSE(mixer.IsPlaying(looped));
    // An empty clip has no frame to play, so it gets no voice.
    EXPECT_EQ(mixer.Play(Clip({}), Settings("Sfx")), NoVoice);
}

TEST(SoftwareMixer, VolumeChangesRampOverOneBlock) {
    SoftwareMixer mixer(kRate);
    VoiceId voice = mixer.Play(Constant(1.0f, 100), Settings("Music"));
    mixer.SetVolume(voice, 0.0f);
    std::vector<float> ramp = Mix(mixer, 4);
    // The change is spread over the next Mix call and lands on the target in its last frame, here
    // in steps of 1/4.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ramp[2 * i], expected[i]) << i;
    }
    EXPECT_EQ(Mix(mixer, 2), std::vector<float>(4, 0.0f));
    // Group changes ramp the same way.
    mixer.SetVolume(voice, 1.0f);
    // A block of one frame reaches the new volume at once, so the group ramp below starts from 1.
    Mix(mixer, 1);
    mixer.SetGroupVolume("Music", 0.5f);
    EXPECT_FLOAT_EQ(Mix(mixer, 2)[0], 0.75f);
}

TEST(SoftwareMixer, FullChannelsTakeOverTheOldestSoundNeverMusic) {
    SoftwareMixer mixer(kRate, 3);
    VoiceSettings music = Settings("Music", 1, 0, true);
    music.IsMusic = true;
    VoiceId song = mixer.Play(Constant(0.1f, 50), music);
    VoiceId first = mixer.Play(Constant(0.1f, 50), Settings("Sfx"));
    VoiceId second = mixer.Play(Constant(0.1f, 50), Settings("Sfx"));
    // The three channels are full by now, so this sound takes the one held by first, the oldest
    // voice that is not music, although song started earlier.
    VoiceId third = mixer.Play(Constant(0.1f, 50), Settings("Sfx"));
    EXPECT_TRUE(mixer.IsPlaying(song));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));

    SoftwareMixer allMusic(kRate, 1);
    allMusic.Play(Constant(0.1f, 50), music);
    EXPECT_EQ(allMusic.Play(Constant(0.1f, 50), Settings("Sfx")), NoVoice);
}

TEST(SdlAudioBackend, RunsSilentlyWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        SdlAudioBackend backend;
        SdlAudioBackend another;
        EXPECT_FALSE(backend.HasDevice());
        EXPECT_TRUE(log.Contains(LogType::Debug, "Failed to open audio device 'default'"));
        EXPECT_EQ(log.Messages(LogType::Info), std::vector<std::string>{"No audio device: running silently"});
        // A tenth of a second of audio. Without a device, Update moves playback on: 0.05 leaves
        // the voice playing, and 0.05 + 0.06 passes its end.
        const int frames = SdlAudioBackend::OutputRate / 10;
        VoiceId voice = backend.Play(Clip(std::vector<float>(frames, 0.5f), 1, SdlAudioBackend::OutputRate),
                                     Settings("Sfx"));
        ASSERT_NE(voice, NoVoice);
        backend.SetGroupVolume("Sfx", 0.5f);
        backend.Update(0.05);
        EXPECT_TRUE(backend.IsPlaying(voice));
        backend.Update(0.06);
        EXPECT_FALSE(backend.IsPlaying(voice));
    }
    unsetenv("SDL_AUDIODRIVER");
}

// A machine without a sound card: the sound library's complaints go to the debug log, not the
// console.
TEST(SdlAudioBackend, SoundLibraryErrorsStayOffTheConsole) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string captured = ::testing::TempDir() + "/alsa-stderr.txt";
    std::fflush(stderr);
    // Redirecting descriptor 2 itself also catches text printed by C libraries, which swapping a
    // C++ stream buffer would miss. The flushes before both switches keep buffered text on the
    // side where it was written.
    int saved = dup(2);
    int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 2);
    bool opened = false;
    {
        LogCapture log;
        SdlAudioBackend backend;
        opened = backend.HasDevice();
    }
    std::fflush(stderr);
    // Restored before the skip and the check, so the test's own messages reach the real console.
    dup2(saved, 2);
    close(saved);
    close(file);
    unsetenv("SDL_AUDIODRIVER");
    if (opened) {
        GTEST_SKIP() << "this machine has a sound device";
    }
    std::ifstream in(captured);
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
}

TEST(SdlAudioBackend, DummyDeviceTakesCallsWhileItsThreadMixes) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser build has no threads for a dummy device";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudioBackend backend;
        ASSERT_TRUE(backend.HasDevice());
        VoiceSettings music = Settings("Music", 1, 0, true);
        music.IsMusic = true;
        // The music loops, so it cannot run out, and it must not lose its channel to the 200 short
        // sounds below. A volume of 0, which comes up every tenth pass, must not end it either.
        VoiceId song = backend.Play(Constant(0.2f, 4000), music);
        for (int i = 0; i < 200; ++i) {
            backend.SetVolume(song, static_cast<float>(i % 10) / 10.0f);
            backend.SetGroupVolume("Music", 0.5f);
            backend.Play(Constant(0.1f, 64), Settings("Sfx"));
            backend.Update(1.0 / 60.0);
            ASSERT_TRUE(backend.IsPlaying(song));
        }
        backend.Stop(song);
        EXPECT_FALSE(backend.IsPlaying(song));
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
