#include "ui/animation/UITweenBaseAnimation.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace ui {

void UITweenBaseAnimation::ResetAnimation() {
    engine::TweenManager::Rewind(TweenId(), true);
}

void UITweenBaseAnimation::SpeedUpAnimation() {
    if (targetTween_.IsActive()) {
        targetTween_.SetTimeScale(targetTween_.TimeScale() * SpeedMultiplier());
    }
}

void UITweenBaseAnimation::Stop() {
    const std::string& id = TweenId();
    if (engine::TweenManager::IsTweening(id)) {
        engine::TweenManager::Kill(id, false);
    }
}

engine::Task<> UITweenBaseAnimation::InternalPlay() {
    Stop();
    engine::Tween tween = BuildTween(false);
    tween.SetId(TweenId());
    tween.SetLink(GetGameObject());
    targetTween_ = tween;
    // The destruction token ends the wait by cancellation, so nothing resumes on a dead component.
    co_await tween.AwaitKill(DestroyCancellationToken());
}

void UITweenBaseAnimation::OnDestroy() {
    // The object may live on without this component; its tween would write through dead handles.
    targetTween_.Kill(false);
    UIAnimation::OnDestroy();
}

void UITweenBaseAnimation::FailMissing(const char* what) const {
    throw engine::InvalidOperationException(std::string("Failed to build the tween of '") + Name() +
                                            "': " + what + " is missing");
}

}  // namespace ui
