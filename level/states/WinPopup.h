// The popup over a won level: confetti falls while the popup's opening plays, then its content
// clears away and the background stays, so the next-level sequence plays over it. A tap on the
// background calls the callback of the last `Initialize` (the win state hurries every tween with
// it). The animations, the confetti and its timings are the view's.
#pragma once

#include <functional>

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ReactiveProperty.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIPopup.h"

namespace level {

struct WinData {
    std::function<void()> OnBackgroundClicked;
};

class WinPopup : public ui::UIPopupT<WinData> {
    ENGINE_TYPE_NAME(WinPopup)
public:
    static constexpr const char* BLOCK_LAYER_ACTIVE = "blockLayerActive";
    static constexpr const char* CLICK_BACKGROUND = "ClickBackground";

    void Initialize(WinData data) override { onBackgroundClicked_ = std::move(data.OnBackgroundClicked); }
    engine::Task<> PlayPostShowAnimation();
    engine::Task<> PlayCleanContentAnimation();
    engine::Task<> PlayPreHideAnimation();
    // Starts the confetti, stops it after its duration, then waits the close delay (scaled time).
    engine::Task<> PlayConfettiParticle();
    void ClickBackground();

    engine::GameObject* BackgroundObject() const { return backgroundObject.Get(); }

    // Authored.
    engine::Ref<engine::GameObject> backgroundObject;
    engine::Ref<ui::UIAnimation> postShowAnimation;
    engine::Ref<ui::UIAnimation> cleanContentAnimation;
    engine::Ref<ui::UIAnimation> preHideAnimation;
    engine::Ref<engine::ParticleSystem> confettiParticle;
    float confettiParticleDuration = 0.0f;
    float confettiParticleCloseDelay = 0.0f;
    // Only the view's asset sets it.
    engine::ReactiveProperty<bool> blockLayerActive{false};

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> Play(ui::UIAnimation* animation);
    static engine::Task<> Confetti(engine::Ref<WinPopup> self, engine::CancellationToken token);

    std::function<void()> onBackgroundClicked_;
};

}  // namespace level
