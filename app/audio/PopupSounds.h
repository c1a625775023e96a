// Plays sound events when the popup on the same object starts to show and starts to hide, as 2D
// sounds through the application's audio manager (given by injection). While sound is switched
// off they play nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "ui/core/UIPopup.h"

namespace app {

class PopupSounds : public engine::Component, public engine::IInjectable {
    ENGINE_TYPE_NAME(PopupSounds)
public:
    ENGINE_INJECT_CONSTRUCT(engine::AudioManager)
    void Construct(std::shared_ptr<engine::AudioManager> audio) { audio_ = std::move(audio); }

    std::vector<engine::AudioEvent> openSounds;
    std::vector<engine::AudioEvent> closeSounds;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(const std::vector<engine::AudioEvent>& sounds);

    std::shared_ptr<engine::AudioManager> audio_;
    engine::Ref<ui::UIPopup> popup_;
    engine::Disposable onOpen_;
    engine::Disposable onClose_;
};

}  // namespace app
