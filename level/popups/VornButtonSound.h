// Gives the button on its object a click sound: while the component is enabled, every click plays
// its sound event as a 2D sound through the application's audio manager, which follows the
// player's sound switch. Without a sound event, or without a button, it does nothing.
#pragma once

#include <memory>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/AuthoredEvent.h"
#include "ui/controls/VornButton.h"

namespace level {

class VornButtonSound : public engine::Behaviour, public engine::IInjectable {
    ENGINE_TYPE_NAME(VornButtonSound)
public:
    ENGINE_INJECT_CONSTRUCT(engine::AudioManager)
    void Construct(std::shared_ptr<engine::AudioManager> audio) { audio_ = std::move(audio); }

    void PlaySound();

    // Authored: may be unset.
    engine::AudioEvent soundEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::weak_ptr<engine::AudioManager> audio_;
    engine::Ref<ui::VornButton> button_;
    engine::ListenerHandle listener_;
    bool listening_ = false;
};

}  // namespace level
