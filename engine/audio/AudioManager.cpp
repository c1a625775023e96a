/*
 * Plays the events of an audio table through a backend and keeps track of the voices it started. A
 * play call looks up the event, gets its clip from a cache or the loader, and starts a voice that
 * is recorded as a music track or as a sound. Update, hooked into the player loop, advances the
 * fades, lets the backend do its own step and then forgets voices that have ended. Stopped tracks
 * are first marked with NoVoice and erased later by PruneTracks, so loops over the music list can
 * stop tracks as they go.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A content key of the asset catalog when it knows the name, a file path otherwise.
std::shared_ptr<const AudioSamples> LoadClip(const std::string& name) {
    // Loading and decoding happen within the call, so the first play of a clip waits for both.
    // Whatever is thrown here is caught and logged by ClipOf.
    if (Assets::IsInitialized() && Assets::Catalog().Find(name) != nullptr) {
        auto handle = Assets::LoadAssetAsync<AudioClip>(name);
        // The decoded samples are all the manager keeps; the encoded asset goes back at once.
        std::shared_ptr<ContentObject> hold(nullptr, [&handle](ContentObject*) { Assets::Release(handle); });
        std::shared_ptr<AudioClip> asset = handle.WaitForCompletion();
        if (!asset) {
            throw FormatException("not an audio clip asset");
        }
        return std::make_shared<const AudioSamples>(AudioDecoder::Decode(asset->bytes, name));
    }
    std::vector<std::uint8_t> bytes = File::ReadAllBytes(name);
    return std::make_shared<const AudioSamples>(AudioDecoder::Decode(bytes, name));
}

float ClampVolume(float volume) {
    // clamp would pass NaN on to the backend, so NaN counts as silence.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioManager::AudioManager(AudioEventTable events, std::unique_ptr<AudioBackend> backend)
    : events_(std::move(events)), backend_(std::move(backend)), loader_(LoadClip) {
    // Checked before the hook is added; the hook captures this and must not outlast a constructor
    // that threw.
    if (!backend_) {
        throw ArgumentNullException("backend");
    }
    EnsureHook();
}

AudioManager::~AudioManager() {
    // The hook id only means something in the epoch it was added in; after a loop reset there is
    // nothing of ours to remove.
    if (hook_ != 0 && hookEpoch_ == PlayerLoop::Epoch()) {
        PlayerLoop::Remove(hook_);
    }
    for (MusicTrack& track : music_) {
        backend_->Stop(track.voice);
    }
    StopAllSounds();
}

// Adds the update hook again when the loop's epoch has changed since the last time, and does
// nothing otherwise. Resolve and StopTrack call it, because without the hook fades would stand
// still and ended voices would stay in the lists.
void AudioManager::EnsureHook() {
    if (hook_ != 0 && hookEpoch_ == PlayerLoop::Epoch()) {
        return;
    }
    hookEpoch_ = PlayerLoop::Epoch();
    hook_ = PlayerLoop::Add(LoopPhase::Update, LoopSlot, [this] { Update(Time::UnscaledDeltaTime()); });
}

void AudioManager::SetClipLoader(ClipLoader loader) {
    loader_ = loader ? std::move(loader) : ClipLoader(LoadClip);
    // Clips from the old loader are dropped, and so are remembered failures, which gives the new
    // loader a chance at every name.
    clips_.clear();
}

// An unset event gives null quietly, an unknown key gives null with an error in the log. Otherwise
// the result points into the event table.
const AudioEventDefinition* AudioManager::Resolve(const AudioEvent& event) {
    if (!event.IsSet()) {
        return nullptr;
    }
    EnsureHook();
    const AudioEventDefinition* definition = events_.Find(event.Key);
    if (definition == nullptr) {
        Log::Error(fmt::format("Failed to play audio event '{}': no such event", event.Key));
    }
    return definition;
}

// Returns null for a clip that cannot be loaded. Exceptions from the loader end here, so playing a
// broken event logs an error and does not throw.
std::shared_ptr<const AudioSamples> AudioManager::ClipOf(const AudioEventDefinition& definition) {
    auto cached = clips_.find(definition.Clip);
    if (cached != clips_.end()) {
        return cached->second;
    }
    std::shared_ptr<const AudioSamples> clip;
    try {
        clip = loader_(definition.Clip);
        if (!clip) {
            Log::Error(fmt::format("Failed to load audio clip '{}': not found", definition.Clip));
        }
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Failed to load audio clip '{}': {}", definition.Clip, error.what()));
    }
    // A clip that failed stays failed, so a sound played on every tap logs once.
    clips_.emplace(definition.Clip, clip);
    return clip;
}

// A track that is fading out does not count, so music on its way out is neither playing nor paused
// to callers and can be started again.
AudioManager::MusicTrack* AudioManager::FindActiveTrack(const std::string& key) {
    for (MusicTrack& track : music_) {
        if (track.key == key && !track.fadingOut) {
            return &track;
        }
    }
    return nullptr;
}

const AudioManager::MusicTrack* AudioManager::FindActiveTrack(const std::string& key) const {
    return const_cast<AudioManager*>(this)->FindActiveTrack(key);
}

bool AudioManager::PlayMusic(const AudioEvent& event, bool stopOtherMusic, bool allowFadeOut) {
    const AudioEventDefinition* definition = Resolve(event);
    if (definition == nullptr) {
        return false;
    }
    // An unknown event has returned by now and leaves the current music alone. A clip that fails
    // to load further down does not: the other music has been stopped or is fading.
    if (stopOtherMusic) {
        for (MusicTrack& track : music_) {
            if (track.key != event.Key) {
                StopTrack(track, allowFadeOut);
            }
        }
    }
    // An active track carries on from where it is, and a paused one stays paused.
    if (FindActiveTrack(event.Key) != nullptr) {
        PruneTracks();
        return true;
    }
    // The same music on its way out is cut, and starts again from its beginning.
    for (MusicTrack& track : music_) {
        if (track.key == event.Key) {
            StopTrack(track, false);
        }
    }
    PruneTracks();
    std::shared_ptr<const AudioSamples> clip = ClipOf(*definition);
    if (!clip) {
        return false;
    }
    VoiceSettings settings;
    settings.Group = definition->Group.empty() ? MusicGroup : definition->Group;
    settings.Volume = definition->Volume;
    // Music loops unless its event says otherwise; StartSound has the opposite default.
    settings.Loop = definition->Loop.value_or(true);
    settings.IsMusic = true;
    VoiceId voice = backend_->Play(std::move(clip), settings);
    if (voice == NoVoice) {
        return false;
    }
    MusicTrack track;
    track.key = event.Key;
    track.voice = voice;
    track.volume = definition->Volume;
    // The fade length is settled when the track starts, and StopTrack and Update work from this
    // copy.
    track.fadeTotal = definition->FadeOutSeconds.value_or(defaultFadeOut_);
    music_.push_back(std::move(track));
    return true;
}

void AudioManager::StopTrack(MusicTrack& track, bool allowFadeOut) {
    if (track.voice == NoVoice) {
        return;
    }
    // Update skips paused tracks, so a fade on one would not move; a paused track is cut at once
    // instead.
    if (allowFadeOut && !track.paused && track.fadeTotal > 0.0f) {
        // Stopping a track that is already fading must not start its fade over.
        if (!track.fadingOut) {
            track.fadingOut = true;
            track.fadeLeft = track.fadeTotal;
        }
        EnsureHook();
        return;
    }
    backend_->Stop(track.voice);
    track.voice = NoVoice;
}

// Paused tracks survive this, since the backend counts a paused voice as playing.
void AudioManager::PruneTracks() {
    std::erase_if(music_, [this](const MusicTrack& track) {
        return track.voice == NoVoice || !backend_->IsPlaying(track.voice);
    });
}

void AudioManager::PauseMusic(const AudioEvent& event, bool force) {
    for (MusicTrack& track : music_) {
        // A fading track is left to finish unless force is set. When forced, it keeps its
        // remaining fade time and goes on fading once unpaused.
        if (track.key == event.Key && !track.paused && (force || !track.fadingOut)) {
            track.paused = true;
            backend_->SetPaused(track.voice, true);
        }
    }
}

void AudioManager::PauseAllMusic(bool force) {
    for (MusicTrack& track : music_) {
        if (!track.paused && (force || !track.fadingOut)) {
            track.paused = true;
            backend_->SetPaused(track.voice, true);
        }
    }
}

void AudioManager::UnpauseAllMusic() {
    for (MusicTrack& track : music_) {
        if (track.paused) {
            track.paused = false;
            backend_->SetPaused(track.voice, false);
        }
    }
}

void AudioManager::StopMusic(const AudioEvent& event, bool allowFadeOut) {
    for (MusicTrack& track : music_) {
        if (track.key == event.Key) {
            StopTrack(track, allowFadeOut);
        }
    }
    PruneTracks();
}

void AudioManager::StopAllMusic(bool allowFadeOut) {
    for (MusicTrack& track : music_) {
        StopTrack(track, allowFadeOut);
    }
    PruneTracks();
}

bool AudioManager::IsMusicPlaying(const AudioEvent& event) const {
    const MusicTrack* track = FindActiveTrack(event.Key);
    // True for paused music as well, because the backend's IsPlaying includes it.
    return track != nullptr && backend_->IsPlaying(track->voice);
}

bool AudioManager::IsMusicPaused(const AudioEvent& event) const {
    const MusicTrack* track = FindActiveTrack(event.Key);
    return track != nullptr && track->paused;
}

VoiceId AudioManager::StartSound(const AudioEvent& event, float pan) {
    // Returns before the lookup, so disabled sounds neither load clips nor log unknown events.
    if (soundDisabled_ || !event.IsSet()) {
        return NoVoice;
    }
    const AudioEventDefinition* definition = Resolve(event);
    if (definition == nullptr) {
        return NoVoice;
    }
    std::shared_ptr<const AudioSamples> clip = ClipOf(*definition);
    if (!clip) {
        return NoVoice;
    }
    VoiceSettings settings;
    settings.Group = definition->Group.empty() ? SfxGroup : definition->Group;
    settings.Volume = definition->Volume;
    settings.Pan = pan;
    settings.Loop = definition->Loop.value_or(false);
    VoiceId voice = backend_->Play(std::move(clip), settings);
    if (voice != NoVoice) {
        // Remembered so that StopAllSounds can reach it; Update drops it once it has ended.
        sounds_.push_back(voice);
    }
    return voice;
}

VoiceId AudioManager::PlaySound(const AudioEvent& event) {
    return StartSound(event, 0.0f);
}

VoiceId AudioManager::PlaySoundAt(const AudioEvent& event, Vector3 position) {
    float pan = 0.0f;
    if (listenerHalfWidth_ > 0.0f) {
        // The offset from the listener in half widths: with the listener at 10 and a half width of
        // 5, a sound at 12 gets 0.4, and one at 20 gets 2, clamped to 1. NaN passes through clamp
        // and is centred below.
        pan = std::clamp((position.x - listener_.x) / listenerHalfWidth_, -1.0f, 1.0f);
        if (std::isnan(pan)) {
            pan = 0.0f;
        }
    }
    return StartSound(event, pan);
}

void AudioManager::StopAllSounds() {
    for (VoiceId voice : sounds_) {
        backend_->Stop(voice);
    }
    sounds_.clear();
}

void AudioManager::SetSoundPlaybackDisabled(bool disabled) {
    // Sounds are cut only on the change to disabled; enabling playback again does not bring them
    // back.
    if (disabled && !soundDisabled_) {
        StopAllSounds();
    }
    soundDisabled_ = disabled;
}

void AudioManager::SetGroupVolume(const std::string& group, float volume) {
    volume = ClampVolume(volume);
    // Kept here as well so that GroupVolume can answer; a group that was never set reads as 1.
    groups_[group] = volume;
    backend_->SetGroupVolume(group, volume);
}

float AudioManager::GroupVolume(const std::string& group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second;
}

void AudioManager::SetListener(Vector3 position, float halfWidth) {
    listener_ = position;
    // Zero stands for no usable width, and PlaySoundAt then plays everything in the centre.
    listenerHalfWidth_ = std::isfinite(halfWidth) && halfWidth > 0.0f ? halfWidth : 0.0f;
}

void AudioManager::Update(double unscaledDeltaSeconds) {
    // A negative frame time would make a fade grow louder, so it counts as zero here.
    auto dt = static_cast<float>(std::max(0.0, unscaledDeltaSeconds));
    for (MusicTrack& track : music_) {
        if (!track.fadingOut || track.paused || track.voice == NoVoice) {
            continue;
        }
        track.fadeLeft -= dt;
        if (track.fadeLeft <= 0.0f) {
            backend_->Stop(track.voice);
            track.voice = NoVoice;
        } else {
            // The volume falls in a straight line: a track at 0.8 with a 2 second fade is at 0.6
            // after half a second.
            backend_->SetVolume(track.voice, track.volume * track.fadeLeft / track.fadeTotal);
        }
    }
    backend_->Update(unscaledDeltaSeconds);
    // Pruning follows the backend's step, so voices that it reports as ended after it are
    // forgotten in the same frame.
    PruneTracks();
    std::erase_if(sounds_, [this](VoiceId voice) { return !backend_->IsPlaying(voice); });
}

}  // namespace engine
