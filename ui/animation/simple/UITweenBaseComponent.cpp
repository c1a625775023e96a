/*
 * Stops tweens by id, and plays one tween until it is killed.
 */
#include "ui/animation/simple/UITweenBaseComponent.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace ui {

void UITweenBaseComponent::Stop() {
    const std::string& id = TweenId();
    if (engine::TweenManager::IsTweening(id)) {
        engine::TweenManager::Kill(id, false);
    }
}

engine::Task<> UITweenBaseComponent::InternalPlay(engine::CancellationToken token) {
    // Must come before the new tween takes the id, since a later stop by that id would kill the
    // new one too.
    Stop();
    engine::Tween tween = BuildTween(false);
    tween.SetId(TweenId());
    tween.SetLink(GetGameObject());
    engine::CancellationRegistration registration = token.Register([tween]() mutable { tween.Kill(false); });
    co_await tween.AwaitKill();
    registration.Dispose();
}

}  // namespace ui
