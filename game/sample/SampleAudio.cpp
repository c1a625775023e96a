// The sample's one sound, a short falling blip made here rather than read from a file.
#include <cmath>
#include <memory>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSamples.h"
#include "engine/core/Mathf.h"
#include "game/sample/SampleScene.h"

namespace game {

// The table is read, extended and set again, so events registered before stay in it.
void SampleScene::RegisterSounds(engine::AudioManager& audio) {
    auto clip = std::make_shared<engine::AudioSamples>();
    clip->Name = "pop";
    clip->SampleRate = 22050;
    clip->Channels = 1;
    // Integer division gives 2756 frames, an eighth of a second at 22050 Hz.
    constexpr int frames = 22050 / 8;
    float phase = 0.0f;
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / frames;
        // The phase is summed sample by sample because the pitch falls from 900 to 400 Hz; the
        // wave then stays continuous while its step shrinks.
        phase += 2.0f * engine::Mathf::PI * (900.0f - 500.0f * t) / 22050.0f;
        clip->Samples.push_back(0.4f * std::sin(phase) * (1.0f - t));
    }
    engine::AudioEventTable table = audio.Events();
    table.Add({PopSound, "generated/pop", 1.0f, {}, std::nullopt, std::nullopt});
    audio.SetEvents(std::move(table));
    // The lambda holds its own reference to the clip, which keeps the samples alive after this
    // function returns.
    audio.SetClipLoader([clip](const std::string& path) -> std::shared_ptr<const engine::AudioSamples> {
        return path == "generated/pop" ? clip : nullptr;
    });
}

void PlayPop(engine::AudioManager* audio, float x) {
    if (audio != nullptr) {
        audio->PlaySoundAt(SampleScene::PopSound, {x, 0.0f, 0.0f});
    }
}

}  // namespace game
