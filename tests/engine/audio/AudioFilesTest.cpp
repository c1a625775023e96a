/*
 * Checks the way from audio bytes and event JSON to a playing voice. WAV bytes come from EncodeWav
 * or from the hand-made writer below, and the decoded samples are compared with known values.
 * Event tables are parsed from text, then a table and a clip are written to disk and the event is
 * played through an AudioManager with a recording backend, once by file path and once through a
 * content catalog. The catalog is static state, so that test initializes it before loading and
 * shuts it down at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/null/RecordingAudioBackend.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Directory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

// The channel number shifts the phase, so left and right differ and a decoder that swapped or
// merged them would be noticed. The 0.9 peak keeps the values away from full scale, where clipping
// could hide an error.
AudioSamples Sine(int rate, int channels, int frames) {
    AudioSamples clip;
    clip.Name = "sine";
    clip.SampleRate = rate;
    clip.Channels = channels;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            clip.Samples.push_back(0.9f * std::sin(0.05f * static_cast<float>(i) + static_cast<float>(c)));
        }
    }
    return clip;
}

// A WAV file with a chosen format chunk and data, for the layouts EncodeWav does not write.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, std::vector<std::uint8_t> data,
                              std::vector<std::uint8_t> extraChunk = {}) {
    // The RIFF size stays zero, so the files built here decode only if the decoder does not depend
    // on it.
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&out](int v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // A format of 0x10000 or more asks for the extensible layout and carries the real code in its
    // low bits: 0x10001 writes the tag 0xFFFE and puts 1 into the sub-format field.
    bool extensible = format >= 0x10000;
    out.insert(out.end(), {'f', 'm', 't', ' '});
    u32(extensible ? 40 : 16);
    u16(extensible ? 0xFFFE : format);
    u16(channels);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(channels * bits / 8);
    u16(bits);
    if (extensible) {
        // These fields fill the other 24 bytes of the 40-byte chunk; the sub-format is 16 bytes, a
        // 2-byte code and 14 zeros.
        u16(22);
        u16(bits);
        u32(3);
        u16(format - 0x10000);
        out.insert(out.end(), 14, 0);
    }
    out.insert(out.end(), extraChunk.begin(), extraChunk.end());
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioDecoder, WavRoundTripKeepsLayoutAndSamples) {
    for (int channels : {1, 2}) {
        AudioSamples source = Sine(22050, channels, 300);
        AudioSamples decoded = AudioDecoder::Decode(AudioDecoder::EncodeWav(source), "tone.wav");
        EXPECT_EQ(decoded.Name, "tone.wav");
        EXPECT_EQ(decoded.SampleRate, 22050);
        EXPECT_EQ(decoded.Channels, channels);
        ASSERT_EQ(decoded.Samples.size(), source.Samples.size());
        for (std::size_t i = 0; i < source.Samples.size(); ++i) {
            ASSERT_NEAR(decoded.Samples[i], source.Samples[i], 1.0f / 32000) << i;
        }
    }
}

TEST(AudioDecoder, WavSampleFormats) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::vector<float> samples;
    };
    // A 3-byte chunk before the data checks the pad byte after odd-sized chunks.
    std::vector<std::uint8_t> oddChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Expected values are the integer divided by half its range: 8-bit is unsigned around 128, so
    // 255 gives 127/128 and 0 gives -1, while the 24-bit bytes 00 00 40 are 0x400000 / 0x800000 =
    // 0.5. The second float, 0x7FC00000, is a NaN and has to come out as 0. The truncated case has
    // 5 bytes for 4-byte stereo frames, so the fifth is dropped.
    const Case cases[] = {
        {"8-bit", Wav(1, 1, 8000, 8, {128, 255, 0}), {0.0f, 127 / 128.0f, -1.0f}},
        {"16-bit after an odd chunk", Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x80}, oddChunk), {0.5f, -1.0f}},
        {"24-bit", Wav(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), {0.5f, -0.5f}},
        {"32-bit", Wav(1, 1, 8000, 32, {0, 0, 0, 0x40}), {0.5f}},
        {"float", Wav(3, 1, 8000, 32, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0xC0, 0x7F}), {0.5f, 0.0f}},
        {"extensible PCM", Wav(0x10001, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0}), {0.5f, -0.5f}},
        // A data chunk cut short keeps its whole frames.
        {"truncated", Wav(1, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0, 0x00}), {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        AudioSamples clip = AudioDecoder::DecodeWav(c.file, c.what);
        EXPECT_EQ(clip.Samples, c.samples) << c.what;
    }
    std::vector<std::uint8_t> cut = Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40});
    cut[cut.size() - 8 + 4] = 0xFF;  // the data chunk claims more than the file has
    cut.resize(cut.size() - 1);
    // Three data bytes are left, enough for one whole 2-byte sample.
    EXPECT_EQ(AudioDecoder::DecodeWav(cut, "cut").Samples.size(), 1u);
}

TEST(AudioDecoder, BrokenFilesFailWithTheirName) {
    std::vector<std::uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // Cuts off the data tag and its zero size, so the file ends after the format chunk.
    noData.resize(noData.size() - 8);
    std::vector<std::uint8_t> fakeOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"no WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"no data", noData},
        {"ADPCM", Wav(2, 1, 8000, 4, {1, 2})},
        {"no channels", Wav(1, 0, 8000, 16, {1, 2})},
        {"12-bit", Wav(1, 1, 8000, 12, {1, 2})},
        {"zero rate", Wav(1, 1, 0, 16, {1, 2})},
        {"bad ogg", fakeOgg},
    };
    for (const auto& [name, bytes] : cases) {
        // Another exception type is not caught here and fails the test, so broken input has to
        // surface as FormatException.
        try {
            AudioDecoder::Decode(bytes, name);
            ADD_FAILURE() << name << " decoded";
        } catch (const FormatException& e) {
            EXPECT_NE(e.Message().find(std::string("Failed to decode audio clip '") + name + "'"),
                      std::string::npos)
                << e.Message();
        }
    }
}

TEST(AudioEventTable, ParsesEntriesWithDefaultsAndRejectsBadOnes) {
    AudioEventTable table = AudioEventTable::Parse(R"({"events": [
        {"key": "Music/Lobby", "clip": "audio/lobby.ogg", "volume": 0.5, "fadeOut": 2, "loop": false},
        {"key": "Sfx/Tap", "clip": "tap.wav", "group": "UiVolume"}]})",
                                                   "events.json", "content");
    ASSERT_EQ(table.Count(), 2u);
    const AudioEventDefinition* lobby = table.Find("Music/Lobby");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->Clip, "content/audio/lobby.ogg");
    EXPECT_EQ(lobby->Volume, 0.5f);
    EXPECT_EQ(lobby->FadeOutSeconds, 2.0f);
    EXPECT_EQ(lobby->Loop, false);
    const AudioEventDefinition* tap = table.Find("Sfx/Tap");
    EXPECT_EQ(tap->Group, "UiVolume");
    EXPECT_EQ(tap->Volume, 1.0f);
    // Loop and fade-out stay unset, which lets a reader of the table tell a missing setting from
    // an explicit false or 0.
    EXPECT_FALSE(tap->Loop.has_value());
    EXPECT_FALSE(tap->FadeOutSeconds.has_value());
    EXPECT_EQ(table.Find("Sfx/Other"), nullptr);

    // In order: cut-off JSON, no events list, no key, no clip, a key used twice, a negative
    // volume, a loop that is not a boolean, and an entry that is not an object.
    const char* bad[] = {
        "{",
        R"({"sounds": []})",
        R"({"events": [{"clip": "a.wav"}]})",
        R"({"events": [{"key": "A"}]})",
        R"({"events": [{"key": "A", "clip": "a.wav"}, {"key": "A", "clip": "b.wav"}]})",
        R"({"events": [{"key": "A", "clip": "a.wav", "volume": -1}]})",
        R"({"events": [{"key": "A", "clip": "a.wav", "loop": "yes"}]})",
        R"({"events": [3]})",
    };
    for (const char* json : bad) {
        EXPECT_THROW(AudioEventTable::Parse(json, "bad.json"), FormatException) << json;
    }
}

TEST(AudioFiles, EventTableAndGeneratedWavPlayFromDisk) {
    std::string folder = DataPaths::PersistentDataPath() + "/audio-files";
    Directory::CreateDirectory(folder + "/sfx");
    File::WriteAllBytes(folder + "/sfx/tap.wav", AudioDecoder::EncodeWav(Sine(16000, 1, 8000)));
    File::WriteAllText(folder + "/events.json", R"({"events": [{"key": "Sfx/Tap", "clip": "sfx/tap.wav"}]})");

    Player player;
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The manager takes ownership of the backend, so this pointer is taken before the move and is
    // valid only while the manager lives.
    RecordingAudioBackend* rec = backend.get();
    AudioManager audio(AudioEventTable::Load(folder + "/events.json"), std::move(backend));
    VoiceId voice = audio.PlaySound("Sfx/Tap");
    ASSERT_NE(voice, NoVoice);
    EXPECT_EQ(rec->Voice(voice)->Clip, folder + "/sfx/tap.wav");
    // 8000 frames at 16000 Hz last half a second.
    EXPECT_DOUBLE_EQ(rec->Voice(voice)->Length, 0.5);
}

TEST(AudioFiles, EventsAndClipsLoadAsContent) {
    std::string folder = DataPaths::PersistentDataPath() + "/audio-content";
    Directory::CreateDirectory(folder + "/audio");
    File::WriteAllBytes(folder + "/audio/tap.wav", AudioDecoder::EncodeWav(Sine(8000, 2, 2000)));
    File::WriteAllText(folder + "/audio/events.json",
                       R"({"events": [{"key": "Sfx/Tap", "clip": "Sfx_Tap"}]})");
    File::WriteAllText(folder + "/catalog.json", R"({"entries": [
        {"key": "AudioEvents", "type": "Binary", "file": "audio/events.json"},
        {"key": "Sfx_Tap", "type": "AudioClip", "file": "audio/tap.wav"}]})");

    Player player;
    Assets::Initialize(ContentSettings::ForFolder(folder));
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* rec = backend.get();
    AudioManager audio(AudioEventTable::LoadContent("AudioEvents"), std::move(backend));
    VoiceId voice = audio.PlaySound("Sfx/Tap");
    ASSERT_NE(voice, NoVoice);
    EXPECT_EQ(rec->Voice(voice)->Clip, "Sfx_Tap");
    // 2000 stereo frames at 8000 Hz: the length counts frames, not the 4000 single samples, which
    // would give 0.5.
    EXPECT_DOUBLE_EQ(rec->Voice(voice)->Length, 0.25);
    // Both counts are back at zero while the voice still exists, so neither the table nor the clip
    // keeps its asset referenced after loading.
    EXPECT_EQ(Assets::ReferenceCount("Sfx_Tap"), 0);
    EXPECT_EQ(Assets::ReferenceCount("AudioEvents"), 0);
    EXPECT_THROW(AudioEventTable::LoadContent("NoSuchKey"), Exception);
    Assets::Shutdown();
}

}  // namespace
}  // namespace engine
