/*
 * Keeps a log of calls and, beside it, the state those calls lead to in the voice and group maps.
 * A call that names an unknown voice is still logged, but changes no state. Update moves the state
 * forward without a log entry, and it removes voices that run out, while Stop removes them at
 * once.
 */
#include "engine/audio/null/RecordingAudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend() {
    return std::make_unique<RecordingAudioBackend>();
}

std::vector<AudioCall> RecordingAudioBackend::CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : calls_) {
        if (call.Kind == kind) {
            out.push_back(call);
        }
    }
    return out;
}

const RecordedVoice* RecordingAudioBackend::Voice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// Paused voices are listed too. Ids come in ascending order, which is the order of starting,
// because the map is sorted by id.
std::vector<VoiceId> RecordingAudioBackend::PlayingVoices() const {
    std::vector<VoiceId> out;
    for (const auto& [id, voice] : voices_) {
        out.push_back(id);
    }
    return out;
}

float RecordingAudioBackend::GroupVolume(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second;
}

VoiceId RecordingAudioBackend::Play(std::shared_ptr<const AudioSamples> clip, const VoiceSettings& settings) {
    AudioCall call;
    call.Kind = AudioCallKind::Play;
    call.Clip = clip ? clip->Name : std::string();
    call.Settings = settings;
    // A null or empty clip is logged with its voice left at NoVoice, so a refused Play shows in
    // the log but uses up no id.
    if (!clip || clip->FrameCount() == 0) {
        calls_.push_back(std::move(call));
        return NoVoice;
    }
    VoiceId id = nextVoice_++;
    call.Voice = id;
    calls_.push_back(call);
    voices_[id] = RecordedVoice{clip->Name, settings, false, 0.0, clip->DurationSeconds()};
    return id;
}

// The reference points into the log, so callers fill it in before anything else is recorded; a
// further entry may move the storage.
AudioCall& RecordingAudioBackend::Record(AudioCallKind kind, VoiceId voice) {
    AudioCall& call = calls_.emplace_back();
    call.Kind = kind;
    call.Voice = voice;
    return call;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    Record(AudioCallKind::SetVolume, voice).Value = volume;
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.Settings.Volume = volume;
    }
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Record(AudioCallKind::SetPaused, voice).Paused = paused;
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.Paused = paused;
    }
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    Record(AudioCallKind::Stop, voice);
    voices_.erase(voice);
}

void RecordingAudioBackend::SetGroupVolume(const std::string& group, float volume) {
    AudioCall& call = Record(AudioCallKind::SetGroupVolume, NoVoice);
    call.Group = group;
    call.Value = volume;
    groups_[group] = volume;
}

void RecordingAudioBackend::Update(double unscaledDeltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        RecordedVoice& voice = it->second;
        if (!voice.Paused) {
            voice.Position += unscaledDeltaSeconds;
            if (voice.Position >= voice.Length) {
                if (!voice.Settings.Loop) {
                    it = voices_.erase(it);
                    continue;
                }
                // Drops whole loops and keeps the rest: at length 2 and position 5, the quotient
                // 2.5 truncates to 2 and the position becomes 1.
                voice.Position -= voice.Length * static_cast<int>(voice.Position / voice.Length);
            }
        }
        ++it;
    }
}

}  // namespace engine
