/*
 * Settles which audio manager to use, then registers it, the music settings and the two services
 * that depend on them.
 */
#include "app/audio/AudioInstaller.h"

#include <exception>

#include <fmt/format.h>

#include "app/audio/MusicService.h"
#include "app/audio/SoundService.h"
#include "engine/base/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"

namespace app {

void AudioInstaller::Configure(engine::ContainerBuilder& builder) {
    if (audioManager == nullptr) {
        engine::AudioEventTable events;
        // A failed load leaves the table empty and lets the rest of the registration go on.
        try {
            events = engine::AudioEventTable::LoadContent(eventTableKey);
        } catch (const std::exception& error) {
            engine::Log::Error(
                fmt::format("Failed to load audio events '{}': {}", eventTableKey, error.what()));
        }
        // Kept in the member, so another Configure call on this installer reuses the manager.
        audioManager = std::make_shared<engine::AudioManager>(std::move(events));
    }
    builder.RegisterInstance(audioManager);
    // Registers a copy; later changes to the installer's own settings do not reach it.
    builder.RegisterInstance(std::make_shared<MusicSettings>(musicSettings));
    builder.Register<MusicService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SoundService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace app
