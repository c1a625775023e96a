/*
 * Animates a canvas group's alpha through one tween handle shared by the operations. Playing
 * replaces the tween and returns a task that waits for it to be killed. Resetting, skipping,
 * stopping and destroying kill it too, and the first two then write the fade's start or end value.
 */
#include "ui/core/CanvasGroupFadeAnimation.h"

#include "engine/base/Exceptions.h"
#include "engine/ui/UiTweens.h"

namespace ui {

void CanvasGroupFadeAnimation::AddShowAndHide(engine::GameObject& view, engine::CanvasGroup& group,
                                              float duration) {
    auto& animations = engine::GameObject::Create("Animations", &view);
    auto& show = engine::GameObject::Create("Show", &animations).AddComponent<CanvasGroupFadeAnimation>();
    show.SetAnimationTarget(&group);
    show.Configure(0.0f, 1.0f, duration);
    auto& hide = engine::GameObject::Create("Hide", &animations).AddComponent<CanvasGroupFadeAnimation>();
    hide.SetAnimationTarget(&group);
    hide.Configure(1.0f, 0.0f, duration);
}

engine::CanvasGroup& CanvasGroupFadeAnimation::Target() {
    engine::CanvasGroup* group = AnimationTarget();
    if (group == nullptr) {
        throw engine::InvalidOperationException("Failed to fade '" + Name() + "': it has no canvas group");
    }
    return *group;
}

void CanvasGroupFadeAnimation::ResetAnimation() {
    // The kill comes first because a running tween would write over the alpha set below.
    tween_.Kill();
    Target().SetAlpha(from_);
}

void CanvasGroupFadeAnimation::SkipAnimationToEnd() {
    tween_.Kill();
    Target().SetAlpha(to_);
}

void CanvasGroupFadeAnimation::Stop() {
    tween_.Kill();
}

engine::Task<> CanvasGroupFadeAnimation::InternalPlay() {
    tween_.Kill();
    // Only the end value is passed on; the configured start value is applied by ResetAnimation,
    // not here.
    tween_ = engine::UiTweens::Fade(Target(), to_, duration_);
    tween_.SetLink(*this);
    // A plain copy of the handle: the wait must not read the component after it is gone.
    engine::Tween running = tween_;
    return running.AwaitKill(DestroyCancellationToken());
}

void CanvasGroupFadeAnimation::OnDestroy() {
    tween_.Kill();
}

}  // namespace ui
