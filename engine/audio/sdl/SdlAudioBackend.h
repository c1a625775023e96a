// The audio backend of the windowed game: our mixer fed to SDL2's audio callback (48 kHz float
// stereo; SDL converts to what the device wants). When the audio subsystem or the device does not
// open (no sound card, SDL_AUDIODRIVER=dummy failing, a server without audio) it logs a warning
// and runs silently: every call still works and voices keep time on the frame updates.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/SoftwareMixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int OutputRate = 48000;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool HasDevice() const override { return device_ != 0; }
    VoiceId Play(std::shared_ptr<const AudioSamples> clip, const VoiceSettings& settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetGroupVolume(const std::string& group, float volume) override;
    void Update(double unscaledDeltaSeconds) override;

private:
    class Lock;
    static void Callback(void* self, std::uint8_t* stream, int length);

    SoftwareMixer mixer_;
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::vector<float> scratch_;  // silent runs mix into it to keep time
};

}  // namespace engine
