// The mixer behind the SDL backend, free of SDL so its arithmetic runs headless: voices read their
// clips with linear resampling to the output rate, mono clips feed both sides, the pan is a balance
// (the far side falls linearly, the near side keeps full level), volume times group volume gives
// the gain, and a gain change ramps over one mixed block so volume steps do not click. The sum is
// clamped to -1..1. When every channel is busy a new voice takes over the oldest sound; music is
// never taken over. Not thread-safe: the SDL backend holds the device lock around every call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SoftwareMixer {
public:
    static constexpr int OutputChannels = 2;
    static constexpr int DefaultVoices = 32;

    explicit SoftwareMixer(int sampleRate, int maxVoices = DefaultVoices);

    int SampleRate() const { return sampleRate_; }
    VoiceId Play(std::shared_ptr<const AudioSamples> clip, const VoiceSettings& settings);
    void SetVolume(VoiceId voice, float volume);
    void SetPaused(VoiceId voice, bool paused);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    // Writes `frames` stereo frames (left, right, left, ...) into `out`, replacing what is there,
    // and advances every unpaused voice; voices that reach the end of a clip without looping end.
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id = NoVoice;
        std::shared_ptr<const AudioSamples> clip;
        std::size_t group = 0;
        float volume = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        bool music = false;
        bool paused = false;
        double position = 0.0;  // in clip frames
        float gainLeft = 0.0f;  // gains applied at the end of the last block
        float gainRight = 0.0f;
    };

    std::size_t GroupIndex(const std::string& group);
    void TargetGains(const Voice& voice, float& left, float& right) const;
    Voice* Find(VoiceId id);

    int sampleRate_;
    int maxVoices_;
    std::vector<Voice> voices_;  // oldest first
    std::vector<std::string> groupNames_;
    std::vector<float> groupVolumes_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
