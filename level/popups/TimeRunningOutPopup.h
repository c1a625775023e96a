// The red vignette over the last seconds of a big level. Its alpha starts at 0 whenever the popup
// begins to show; `UpdateTransparency(progress)` kills the alpha tween still running and tweens the
// alpha towards `startTransparency` + progress × (`endTransparency` - `startTransparency`), the
// progress clamped to 0..1.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/UIPopup.h"

namespace level {

class TimeRunningOutPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(TimeRunningOutPopup)
public:
    void UpdateTransparency(float progress);
    // The alpha the running tween goes to (the current alpha when none ran yet).
    float TargetAlpha() const { return targetAlpha_; }

    // Authored settings.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float startTransparency = 0.0f;
    float endTransparency = 0.5f;
    float duration = 0.5f;

protected:
    engine::Task<> OnShowStarted() override;
    void OnDestroyInternal() override;
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}

private:
    engine::Tween alphaTween_;
    float targetAlpha_ = 0.0f;
};

}  // namespace level
