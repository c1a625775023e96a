// Fades a canvas group's alpha from a start value to an end value over a duration: the fades of
// the UI root's template and simple show and hide animations of views. Disabling it while it plays
// ends the tween, and the play completes.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/UIAnimationT.h"

namespace ui {

class CanvasGroupFadeAnimation : public UIAnimationT<engine::CanvasGroup> {
    ENGINE_TYPE_NAME(CanvasGroupFadeAnimation)

public:
    void Configure(float from, float to, float duration) {
        from_ = from;
        to_ = to;
        duration_ = duration;
    }
    float From() const { return from_; }
    float To() const { return to_; }
    float Duration() const { return duration_; }

    // Authoring: the fade-in at "Animations/Show" and the fade-out at "Animations/Hide" of a view,
    // both of its canvas group, where `UIElement::FillAnimationsFromChildren` takes them.
    static void AddShowAndHide(engine::GameObject& view, engine::CanvasGroup& group, float duration);

    void ResetAnimation() override;
    void SkipAnimationToEnd() override;
    void Stop() override;

protected:
    engine::Task<> InternalPlay() override;
    void OnDestroy() override;

private:
    // Throws InvalidOperationException without a canvas group.
    engine::CanvasGroup& Target();

    float from_ = 0.0f;
    float to_ = 1.0f;
    float duration_ = 0.25f;
    engine::Tween tween_;
};

}  // namespace ui
