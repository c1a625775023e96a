#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include <fmt/format.h>

#include "engine/base/Host.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// The error callback of the ALSA library, which SDL's audio uses; by default it prints every
// failed probe of a machine without a sound card to the console.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void AlsaErrorToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::Debug(fmt::format("ALSA {}:{} ({}): {}{}", file != nullptr ? file : "?", line,
                           function != nullptr ? function : "?", text,
                           error != 0 ? fmt::format(" ({})", error) : std::string()));
}

void RouteAlsaErrorsToLog() {
    // A web page has no ALSA and no shared libraries to look up.
    if (Host::InBrowser()) {
        return;
    }
    // Looked up at run time: the library is there only when SDL was built with it.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
        set(&AlsaErrorToLog);
    }
    dlclose(library);
}

// Said once per run, however many backends are made; the reason goes to the debug log.
void ReportSilence(const char* reason) {
    static bool said = false;
    Log::Debug(fmt::format("Failed to open audio device 'default': {}", reason));
    if (!said) {
        said = true;
        Log::Info("No audio device: running silently");
    }
}

}  // namespace

std::unique_ptr<AudioBackend> CreateAudioBackend() {
    return std::make_unique<SdlAudioBackend>();
}

// Holds the device's lock so the audio thread never mixes while the main thread edits voices.
class SdlAudioBackend::Lock {
public:
    explicit Lock(std::uint32_t device) : device_(device) {
        if (device_ != 0) {
            SDL_LockAudioDevice(device_);
        }
    }
    ~Lock() {
        if (device_ != 0) {
            SDL_UnlockAudioDevice(device_);
        }
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::uint32_t device_;
};

SdlAudioBackend::SdlAudioBackend() : mixer_(OutputRate) {
    RouteAlsaErrorsToLog();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSilence(SDL_GetError());
            return;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = OutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = SoftwareMixer::OutputChannels;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        ReportSilence(SDL_GetError());
        if (ownsSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem_ = false;
        }
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    int frames = length / static_cast<int>(sizeof(float) * SoftwareMixer::OutputChannels);
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioSamples> clip, const VoiceSettings& settings) {
    Lock lock(device_);
    return mixer_.Play(std::move(clip), settings);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    Lock lock(device_);
    mixer_.SetVolume(voice, volume);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Lock lock(device_);
    mixer_.SetPaused(voice, paused);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    Lock lock(device_);
    mixer_.Stop(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    Lock lock(device_);
    return mixer_.IsPlaying(voice);
}

void SdlAudioBackend::SetGroupVolume(const std::string& group, float volume) {
    Lock lock(device_);
    mixer_.SetGroupVolume(group, volume);
}

void SdlAudioBackend::Update(double unscaledDeltaSeconds) {
    if (device_ != 0 || !(unscaledDeltaSeconds > 0.0)) {
        return;
    }
    // Without a device nothing pulls the mixer; run it for the frame's length (a long hitch
    // counts as at most a quarter second) so sounds still end.
    int frames = static_cast<int>(std::lround(std::min(unscaledDeltaSeconds, 0.25) * OutputRate));
    scratch_.resize(static_cast<std::size_t>(frames) * SoftwareMixer::OutputChannels);
    mixer_.Mix(scratch_.data(), frames);
}

}  // namespace engine
