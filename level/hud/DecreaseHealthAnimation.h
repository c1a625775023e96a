// The mark of one lost heart: it scales in (OutBack), rises, rests and fades out. With the
// defaults it scales in during the first 0.3 s, rises during the next 0.1 s and fades from 0.8 s
// to 1.0 s; the fade is placed at 0.8 s on the timeline, not after the rise. The whole timeline
// runs linearly: the eases are the steps' own.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/UITweenAnimation.h"

namespace level {

class DecreaseHealthAnimation : public ui::UITweenAnimation {
    ENGINE_TYPE_NAME(DecreaseHealthAnimation)
public:
    static constexpr float FADE_START = 0.8f;

    DecreaseHealthAnimation();

    void ResetAnimation() override;

    // Authored settings.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The mark that scales in and rises (its object's transform).
    engine::Ref<engine::GameObject> root;
    float moveDistance = 100.0f;
    float moveDuration = 0.1f;
    float scaleDuration = 0.3f;
    float fadeDuration = 0.2f;

protected:
    engine::Tween GetTween() override;
};

}  // namespace level
