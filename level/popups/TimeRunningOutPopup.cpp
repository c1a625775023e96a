/*
 * Fades the vignette to a strength computed from progress, keeping the goal apart from the alpha
 * on screen.
 */
#include "level/popups/TimeRunningOutPopup.h"

#include <algorithm>

#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"

namespace level {

engine::Task<> TimeRunningOutPopup::OnShowStarted() {
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    targetAlpha_ = 0.0f;
    return ui::UIPopup::OnShowStarted();
}

void TimeRunningOutPopup::UpdateTransparency(float progress) {
    // Two live tweens would both write the same alpha.
    if (alphaTween_.IsValid() && alphaTween_.IsPlaying()) {
        alphaTween_.Kill();
    }
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    // With the defaults, progress 0.5 gives 0.25 and progress 2 is clamped to give 0.5.
    targetAlpha_ = startTransparency + clamped * (endTransparency - startTransparency);
    // Without a canvas group only the target value changes.
    if (auto* group = canvasGroup.Get()) {
        alphaTween_ = engine::UiTweens::Fade(*group, targetAlpha_, duration)
                          .SetEase(engine::Ease::Linear)
                          .SetLink(*this);
    }
}

void TimeRunningOutPopup::OnDestroyInternal() {
    if (alphaTween_.IsValid()) {
        alphaTween_.Kill();
    }
}

}  // namespace level
