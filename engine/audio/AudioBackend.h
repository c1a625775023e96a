// What the audio manager needs from the machinery that makes sound: voices playing clips with a
// volume, a pan and a group, pausing, stopping, group volumes. Two libraries implement it and the
// executable links one of them, which supplies `CreateAudioBackend`:
//   engine_audio_sdl   our own mixer on SDL2's audio callback; silent when no device opens.
//   engine_audio_null  records every call and plays nothing; for headless runs and tests.
// Only the main thread calls a backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioSamples.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 is no voice
inline constexpr VoiceId NoVoice = 0;

struct VoiceSettings {
    std::string Group;
    float Volume = 1.0f;  // 0..1, multiplied by the group's volume
    float Pan = 0.0f;     // -1 left .. 1 right
    bool Loop = false;
    // Music voices are never taken over when every channel is busy.
    bool IsMusic = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False when the backend plays into nothing (no device, or the recording backend).
    virtual bool HasDevice() const = 0;
    // Returns NoVoice when the clip cannot be played (empty clip, every channel busy with music).
    virtual VoiceId Play(std::shared_ptr<const AudioSamples> clip, const VoiceSettings& settings) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // True from Play until the clip ends (not looping) or the voice is stopped; paused counts.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetGroupVolume(const std::string& group, float volume) = 0;
    // Once a frame on the main thread with the frame's real length.
    virtual void Update(double unscaledDeltaSeconds) = 0;
};

// Defined by the linked backend library.
std::unique_ptr<AudioBackend> CreateAudioBackend();

}  // namespace engine
