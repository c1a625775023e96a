// A radial image fill with an optional glow anchor that turns with the value (a full turn at 1).
// `SetValue` waits its delay in scaled time, then moves the fill; with `ForwardFilling` a drop
// wraps through full. The task completes when the movement ends, completed or killed, or at once
// when there is nothing to move.
//
// One movement runs at a time: a new `SetValue` kills the running tween, and it supersedes an
// earlier one that is still in its delay: that one never starts its tween, raises no further
// events, and its task completes.
#pragma once

#include <cstdint>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui {

class SmoothImageFill : public engine::Behaviour {
    ENGINE_TYPE_NAME(SmoothImageFill)

public:
    enum class FillingFormat { FreeFilling = 0, ForwardFilling = 1 };

    // Kills the running fill tween without completing it and shows `value` at once.
    void Initialize(float value);
    // Shows `value` at once: the fill amount, and the glow anchor's world rotation
    // (0, 0, -360 x clamp(value, 0, 1)).
    void UpdateView(float value);
    engine::Task<> SetValue(float value);

    // Authoring: when no image is set, takes the first image on the object or below it.
    void TakeDefaultImage();

    engine::Image* TargetFillImage() const { return targetFillImage_.Get(); }
    void SetTargetFillImage(engine::Image* image) { targetFillImage_ = image; }
    void SetTargetGlowAnchor(engine::RectTransform* anchor) { targetGlowAnchor_ = anchor; }
    void SetFillingFormat(FillingFormat format) { fillingFormat_ = format; }
    void SetFillingEase(engine::Ease ease) { fillingEase_ = ease; }
    void SetDelay(float seconds) { delay_ = seconds; }
    void SetDuration(float seconds) { duration_ = seconds; }
    engine::AuthoredEvent<>& OnDelayStarted() { return onDelayStarted_; }
    engine::AuthoredEvent<>& OnValueStartedToChange() { return onValueStartedToChange_; }
    engine::AuthoredEvent<>& OnValueFinishedToChange() { return onValueFinishedToChange_; }
    engine::TweenId TweenKey() const { return engine::TweenId(&tweenId_); }

private:
    static engine::Task<> RunSetValue(engine::Ref<SmoothImageFill> self, float value,
                                      std::uint64_t generation, engine::CancellationToken token);
    // The fill shown now: the image's, or the last value shown without an image.
    float ShownFill() const;

    engine::Ref<engine::Image> targetFillImage_;
    engine::Ref<engine::RectTransform> targetGlowAnchor_;
    FillingFormat fillingFormat_ = FillingFormat::FreeFilling;
    engine::Ease fillingEase_ = engine::Ease::Linear;
    float delay_ = 0.0f;
    float duration_ = 0.3f;
    engine::AuthoredEvent<> onDelayStarted_;
    engine::AuthoredEvent<> onValueStartedToChange_;
    engine::AuthoredEvent<> onValueFinishedToChange_;
    char tweenId_ = 0;  // its address is the id of this fill's tweens
    float shown_ = 0.0f;
    std::uint64_t generation_ = 0;  // counts the SetValue calls; a newer one supersedes a delayed one
};

}  // namespace ui
