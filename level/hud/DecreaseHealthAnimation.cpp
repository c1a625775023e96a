/*
 * Puts the lost-heart mark into its starting pose and builds the tween that plays from it. A
 * missing reference is skipped on reset, but building the tween fails and names it, `root` first.
 */
#include "level/hud/DecreaseHealthAnimation.h"

#include "engine/base/Exceptions.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

namespace level {

DecreaseHealthAnimation::DecreaseHealthAnimation() {
    GetEasing().ease = engine::Ease::Linear;
}

void DecreaseHealthAnimation::ResetAnimation() {
    ui::UITweenAnimation::ResetAnimation();
    if (auto* mark = root.Get()) {
        // A finished run leaves the mark at `moveDistance` with alpha 0, so a replay needs all
        // three values put back.
        mark->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        mark->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
    }
}

engine::Tween DecreaseHealthAnimation::GetTween() {
    auto* mark = root.Get();
    auto* group = canvasGroup.Get();
    if (mark == nullptr || group == nullptr) {
        FailMissing(mark == nullptr ? "root" : "canvasGroup");
    }
    auto sequence = engine::Sequence::Create();
    sequence.Append(engine::TransformTweens::ScaleLocal(mark->GetTransform(), 1.0f, scaleDuration)
                        .SetEase(engine::Ease::OutBack));
    sequence.Append(
        engine::TransformTweens::MoveLocal(mark->GetTransform(), {0.0f, moveDistance, 0.0f}, moveDuration)
            .SetEase(engine::Ease::Linear));
    // The appended steps end at 0.3 + 0.1 = 0.4 s by default, which leaves 0.4 s of rest. Longer
    // authored steps would overlap the fade.
    sequence.Insert(FADE_START,
                    engine::UiTweens::Fade(*group, 0.0f, fadeDuration).SetEase(engine::Ease::Linear));
    return sequence;
}

}  // namespace level
