/*
 * SetValue hands its work to a coroutine that waits the delay, picks a tween by filling format and
 * waits for that tween to end. UpdateView writes the image and the anchor for tween steps and
 * immediate changes alike. The generation number tells a delayed call whether a newer one has
 * come.
 */
#include "ui/controls/SmoothImageFill.h"

#include <algorithm>

#include "engine/async/FrameWaits.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenManager.h"
#include "ui/controls/FillMotion.h"

namespace ui {

void SmoothImageFill::Initialize(float value) {
    engine::TweenManager::Kill(TweenKey());
    UpdateView(value);
}

void SmoothImageFill::UpdateView(float value) {
    // Kept even when an image exists, so ShownFill has a value to return if there is none.
    shown_ = value;
    if (engine::Image* image = targetFillImage_.Get()) {
        image->SetFillAmount(value);
    }
    if (engine::RectTransform* anchor = targetGlowAnchor_.Get()) {
        // A value of 0.25 turns the anchor to -90 degrees; values above 1 stop at a full turn.
        anchor->GetTransform().SetEulerAngles(
            engine::Vector3{0.0f, 0.0f, -360.0f * std::clamp(value, 0.0f, 1.0f)});
    }
}

void SmoothImageFill::TakeDefaultImage() {
    if (!targetFillImage_) {
        targetFillImage_ = GetComponentInChildren<engine::Image>(true);
    }
}

float SmoothImageFill::ShownFill() const {
    const engine::Image* image = targetFillImage_.Get();
    return image != nullptr ? image->FillAmount() : shown_;
}

engine::Task<> SmoothImageFill::SetValue(float value) {
    // The number rises before the coroutine checks anything, so a call that finds its value
    // already shown still supersedes a delayed one.
    return RunSetValue(engine::Ref<SmoothImageFill>(this), value, ++generation_, DestroyCancellationToken());
}

engine::Task<> SmoothImageFill::RunSetValue(engine::Ref<SmoothImageFill> self, float value,
                                            std::uint64_t generation, engine::CancellationToken token) {
    if (FillMotion::Approximately(self->ShownFill(), value)) {
        co_return;
    }
    engine::TweenManager::Kill(self->TweenKey());
    if (self->delay_ != 0.0f) {
        self->onDelayStarted_.Invoke();
        co_await engine::Delay(self->delay_, token);
        if (self->generation_ != generation) {
            co_return;  // a newer value was asked for meanwhile
        }
    }
    self->onValueStartedToChange_.Invoke();
    // Read after the delay, because the fill may have changed during the wait.
    const float from = self->ShownFill();
    FillMotion::Setter show = [self](float v) {
        if (SmoothImageFill* fill = self.Get()) {
            fill->UpdateView(v);
        }
    };
    engine::Tween tween;
    // From 0.8 to 0.3, free filling goes straight down, while forward filling runs up to 1 and
    // then from 0 to 0.3.
    if (self->fillingFormat_ == FillingFormat::FreeFilling ||
        (self->fillingFormat_ == FillingFormat::ForwardFilling && value > from)) {
        tween = FillMotion::Rise(from, value, self->duration_, self->fillingEase_, show);
    } else if (self->fillingFormat_ == FillingFormat::ForwardFilling) {
        tween = FillMotion::Wrap(from, value, self->duration_, self->fillingEase_, show);
        // Going from 1 to 0 leaves nothing to animate, so the value is shown at once and the
        // finished event is not raised.
        if (!tween.IsValid()) {
            self->UpdateView(value);
            co_return;
        }
    } else {
        co_return;
    }
    tween.SetId(self->TweenKey()).SetLink(*self).OnComplete([self] {
        if (SmoothImageFill* fill = self.Get()) {
            fill->onValueFinishedToChange_.Invoke();
        }
    });
    co_await tween.AwaitKill(token);
}

}  // namespace ui
