// The audio backend for headless runs and tests: it plays nothing and records every call. Its
// voices keep time on the frames it is updated with, so a sound ends after its clip's length and
// tests can read what is playing, at what volume, paused or not.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioCallKind { Play, SetVolume, SetPaused, Stop, SetGroupVolume };

struct AudioCall {
    AudioCallKind Kind = AudioCallKind::Play;
    VoiceId Voice = NoVoice;
    std::string Clip;        // Play: the clip's name
    VoiceSettings Settings;  // Play
    float Value = 0.0f;      // SetVolume, SetGroupVolume
    bool Paused = false;     // SetPaused
    std::string Group;       // SetGroupVolume
};

struct RecordedVoice {
    std::string Clip;
    VoiceSettings Settings;  // Volume follows SetVolume
    bool Paused = false;
    double Position = 0.0;  // seconds played
    double Length = 0.0;    // seconds of the clip
};

class RecordingAudioBackend final : public AudioBackend {
public:
    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Calls of one kind, in order.
    std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
    // Null once the voice has ended or was stopped.
    const RecordedVoice* Voice(VoiceId voice) const;
    std::vector<VoiceId> PlayingVoices() const;
    float GroupVolume(const std::string& group) const;

    bool HasDevice() const override { return false; }
    VoiceId Play(std::shared_ptr<const AudioSamples> clip, const VoiceSettings& settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override { return voices_.count(voice) != 0; }
    void SetGroupVolume(const std::string& group, float volume) override;
    void Update(double unscaledDeltaSeconds) override;

private:
    AudioCall& Record(AudioCallKind kind, VoiceId voice);

    std::vector<AudioCall> calls_;
    std::map<VoiceId, RecordedVoice> voices_;
    std::map<std::string, float> groups_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
