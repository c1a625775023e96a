// The game's sound manager: plays music and sound events of the audio event table through the
// linked backend. Music events loop on their own voices; starting one normally fades the others
// out. Sound events are fire-and-forget, as a 2D sound or panned by their position against the
// listener. A global switch disables all sound playback (music has its own pause), and named
// volume groups ("SfxVolume", "MusicVolume" and any an event names) scale what plays in them.
//
// Fades run on unscaled time from a frame-loop hook (Update phase, `LoopSlot`), so a paused game
// (time scale 0) still fades its music. Unknown events and unreadable clips are logged as errors
// and play nothing; an unset event plays nothing quietly. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioManager {
public:
    static constexpr const char* SfxGroup = "SfxVolume";
    static constexpr const char* MusicGroup = "MusicVolume";
    static constexpr int LoopSlot = 500;  // Update phase, after the tweens
    static constexpr float DefaultFadeOutSeconds = 1.0f;

    // Turns the clip name of an event into samples; throws or returns null when it cannot.
    using ClipLoader = std::function<std::shared_ptr<const AudioSamples>(const std::string& path)>;

    explicit AudioManager(AudioEventTable events = {},
                          std::unique_ptr<AudioBackend> backend = CreateAudioBackend());
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    AudioBackend& Backend() { return *backend_; }
    void SetEvents(AudioEventTable events) { events_ = std::move(events); }
    const AudioEventTable& Events() const { return events_; }
    // The default loader takes a clip name as a content key of an "AudioClip" asset when the
    // asset catalog knows it, and as a file path otherwise, and decodes it (WAV or Ogg Vorbis).
    // Clips are cached by name.
    void SetClipLoader(ClipLoader loader);

    // Plays the event as music. With `stopOtherMusic` every other music stops first, fading out
    // when `allowFadeOut`. Music of the same event that is already playing (or paused) goes on as it is.
    // False when nothing was started (unset or unknown event, unreadable clip).
    bool PlayMusic(const AudioEvent& event, bool stopOtherMusic = true, bool allowFadeOut = true);
    // Pauses the event's music at once. A music that is fading out goes on fading unless `force`.
    void PauseMusic(const AudioEvent& event, bool force = false);
    void PauseAllMusic(bool force = false);
    void UnpauseAllMusic();
    // A paused music, or one stopped without fade, stops at once.
    void StopMusic(const AudioEvent& event, bool allowFadeOut = true);
    void StopAllMusic(bool allowFadeOut = true);
    // Playing or paused, and not on its way out.
    bool IsMusicPlaying(const AudioEvent& event) const;
    bool IsMusicPaused(const AudioEvent& event) const;

    // A non-positional sound. Returns its voice, or NoVoice when nothing plays (sound disabled,
    // unset or unknown event, unreadable clip).
    VoiceId PlaySound(const AudioEvent& event);
    // A sound panned by the position's x against the listener.
    VoiceId PlaySoundAt(const AudioEvent& event, Vector3 position);
    void StopAllSounds();
    // While disabled no sound event plays, and the sounds playing when it is switched on stop.
    void SetSoundPlaybackDisabled(bool disabled);
    bool IsSoundPlaybackDisabled() const { return soundDisabled_; }

    // Linear volume 0..1 (values outside are clamped, NaN counts as 0). Unknown groups are made
    // on first use at full volume.
    void SetGroupVolume(const std::string& group, float volume);
    float GroupVolume(const std::string& group) const;

    // Positional sounds pan fully to one side at `halfWidth` world units from the listener.
    void SetListener(Vector3 position, float halfWidth);
    void SetDefaultFadeOut(float seconds) { defaultFadeOut_ = seconds < 0 ? 0 : seconds; }

    // Advances fades; the frame-loop hook calls it with the frame's real length.
    void Update(double unscaledDeltaSeconds);

private:
    struct MusicTrack {
        std::string key;
        VoiceId voice = NoVoice;
        float volume = 1.0f;
        bool paused = false;
        bool fadingOut = false;
        float fadeTotal = 0.0f;
        float fadeLeft = 0.0f;
    };

    const AudioEventDefinition* Resolve(const AudioEvent& event);
    std::shared_ptr<const AudioSamples> ClipOf(const AudioEventDefinition& definition);
    VoiceId StartSound(const AudioEvent& event, float pan);
    void StopTrack(MusicTrack& track, bool allowFadeOut);
    MusicTrack* FindActiveTrack(const std::string& key);
    const MusicTrack* FindActiveTrack(const std::string& key) const;
    void PruneTracks();
    void EnsureHook();

    AudioEventTable events_;
    std::unique_ptr<AudioBackend> backend_;
    ClipLoader loader_;
    std::unordered_map<std::string, std::shared_ptr<const AudioSamples>> clips_;  // null: failed to load
    std::vector<MusicTrack> music_;
    std::vector<VoiceId> sounds_;
    std::unordered_map<std::string, float> groups_;
    Vector3 listener_;
    float listenerHalfWidth_ = 0.0f;
    float defaultFadeOut_ = DefaultFadeOutSeconds;
    bool soundDisabled_ = false;
    PlayerLoop::HookId hook_ = 0;
    std::uint64_t hookEpoch_ = 0;
};

}  // namespace engine
