/*
 * Mixes voices of differing rates and channel counts into one interleaved stereo float buffer.
 * Play appends a voice, the setters only change stored values, and Mix turns those into gains,
 * advances each unpaused voice and drops the ones that ended. Voices refer to their volume group
 * by index into two parallel lists. Nothing here locks, so a caller with an audio thread must keep
 * Mix and the other calls apart, as the SDL backend does with its device lock.
 */
#include "engine/audio/sdl/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN is tested first because std::clamp would pass it through, and it would then spread into the
// mixed output.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), maxVoices_(std::max(1, maxVoices)) {
    // Play never lets the list grow past this size, so adding a voice does not reallocate.
    voices_.reserve(static_cast<std::size_t>(maxVoices_));
}

// Both lists grow together and no entry is removed here, so an index stored in a voice stays
// valid.
std::size_t SoftwareMixer::GroupIndex(const std::string& group) {
    auto it = std::find(groupNames_.begin(), groupNames_.end(), group);
    if (it != groupNames_.end()) {
        return static_cast<std::size_t>(it - groupNames_.begin());
    }
    groupNames_.push_back(group);
    groupVolumes_.push_back(1.0f);
    return groupNames_.size() - 1;
}

// Panning only lowers the far side: at pan 0.5 the left gets half the gain and the right all of
// it, and at 0 both get the full gain.
void SoftwareMixer::TargetGains(const Voice& voice, float& left, float& right) const {
    float gain = voice.volume * groupVolumes_[voice.group];
    left = gain * std::min(1.0f, 1.0f - voice.pan);
    right = gain * std::min(1.0f, 1.0f + voice.pan);
}

SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId id) {
    for (Voice& voice : voices_) {
        if (voice.id == id) {
            return &voice;
        }
    }
    return nullptr;
}

VoiceId SoftwareMixer::Play(std::shared_ptr<const AudioSamples> clip, const VoiceSettings& settings) {
    if (!clip || clip->FrameCount() == 0 || clip->SampleRate <= 0) {
        return NoVoice;
    }
    // At the limit the first non-music voice gives way. Voices are appended and erasing keeps
    // their order, so that is the oldest one. When music holds every slot, the new voice is
    // refused.
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        auto oldestSound =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.music; });
        if (oldestSound == voices_.end()) {
            return NoVoice;
        }
        voices_.erase(oldestSound);
    }
    Voice voice;
    voice.id = nextId_++;
    // After a wrap the counter skips NoVoice, which callers read as a failed Play.
    if (nextId_ == NoVoice) {
        nextId_ = 1;
    }
    voice.clip = std::move(clip);
    voice.group = GroupIndex(settings.Group);
    voice.volume = Clamp01(settings.Volume);
    voice.pan = std::isnan(settings.Pan) ? 0.0f : std::clamp(settings.Pan, -1.0f, 1.0f);
    voice.loop = settings.Loop;
    voice.music = settings.IsMusic;
    // Starting at the target gains keeps the first Mix from fading the sound in.
    TargetGains(voice, voice.gainLeft, voice.gainRight);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void SoftwareMixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = Clamp01(volume);
    }
}

void SoftwareMixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) {
        v->paused = paused;
    }
}

void SoftwareMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SoftwareMixer::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

// Voices already playing follow the change, since Mix reads the group's volume anew for each
// block.
void SoftwareMixer::SetGroupVolume(const std::string& group, float volume) {
    groupVolumes_[GroupIndex(group)] = Clamp01(volume);
}

float SoftwareMixer::GroupVolume(const std::string& group) const {
    auto it = std::find(groupNames_.begin(), groupNames_.end(), group);
    return it == groupNames_.end() ? 1.0f : groupVolumes_[static_cast<std::size_t>(it - groupNames_.begin())];
}

void SoftwareMixer::Mix(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    std::fill(out, out + static_cast<std::size_t>(frames) * OutputChannels, 0.0f);
    for (Voice& voice : voices_) {
        // Position and gains stay put while paused, so a volume changed meanwhile is ramped in on
        // resuming.
        if (voice.paused) {
            continue;
        }
        const AudioSamples& clip = *voice.clip;
        const std::size_t clipFrames = clip.FrameCount();
        const std::size_t channels = static_cast<std::size_t>(clip.Channels);
        // A mono clip feeds its one channel to both sides; channels past the second are not read.
        const std::size_t right = channels > 1 ? 1 : 0;
        // Clip frames per output frame: a 24000 Hz clip at 48000 Hz output steps by 0.5.
        const double step = static_cast<double>(clip.SampleRate) / sampleRate_;
        float targetLeft = 0.0f;
        float targetRight = 0.0f;
        TargetGains(voice, targetLeft, targetRight);
        // Spreading a gain change over the block avoids a click. The loop uses i + 1, so the last
        // frame lands on the target.
        const float rampLeft = (targetLeft - voice.gainLeft) / static_cast<float>(frames);
        const float rampRight = (targetRight - voice.gainRight) / static_cast<float>(frames);
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            auto index = static_cast<std::size_t>(voice.position);
            auto frac = static_cast<float>(voice.position - static_cast<double>(index));
            std::size_t next = index + 1;
            if (next >= clipFrames) {
                // Past the last frame, a loop blends into its first frame and a one-shot holds its
                // last, which keeps the read in bounds.
                next = voice.loop ? 0 : index;
            }
            const float* a = &clip.Samples[index * channels];
            const float* b = &clip.Samples[next * channels];
            float left = a[0] + (b[0] - a[0]) * frac;
            float rightSample = a[right] + (b[right] - a[right]) * frac;
            float gl = voice.gainLeft + rampLeft * static_cast<float>(i + 1);
            float gr = voice.gainRight + rampRight * static_cast<float>(i + 1);
            out[2 * i] += left * gl;
            out[2 * i + 1] += rightSample * gr;
            voice.position += step;
            if (voice.position >= static_cast<double>(clipFrames)) {
                if (!voice.loop) {
                    ended = true;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: 100.5 in a 100-frame clip becomes
                // 0.5.
                voice.position = std::fmod(voice.position, static_cast<double>(clipFrames));
            }
        }
        voice.gainLeft = targetLeft;
        voice.gainRight = targetRight;
        if (ended) {
            // An empty clip marks the voice for removal after the loop, as erasing here would
            // upset the iteration.
            voice.clip.reset();
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
    // Clamped only after all voices are summed: 0.8 and 0.7 add up to 1.5 and come out as 1.
    for (int i = 0; i < frames * OutputChannels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace engine
