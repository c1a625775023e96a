/*
 * Drives a counting text from a progress tween whose steps are each turned into a whole number.
 */
#include "ui/animation/simple/CounterAnimation.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"
#include "ui/animation/TweenExtensions.h"

namespace ui {

void CounterAnimation::ResetAnimation() {
    const std::string& id = TweenId();
    // The kill comes before the text is written, so a live tween cannot overwrite the start
    // number.
    if (engine::TweenManager::IsTweening(id)) {
        engine::TweenManager::Kill(id, false);
    }
    Target().SetText(std::to_string(from_));
}

engine::Tween CounterAnimation::GetTween() {
    engine::Text& text = Target();
    engine::Ref<engine::Text> target(text);
    // The bounds are copied into the step function: SetFrom or SetTo during a run affects only
    // tweens built later.
    const int from = from_;
    const int to = to_;
    return TweenExtensions::DOProgress(
               [target, from, to](float t) {
                   // Steps are skipped once the text is gone.
                   if (engine::Text* live = target.Get()) {
                       live->SetText(std::to_string(TweenExtensions::CountAt(from, to, t)));
                   }
               },
               Duration())
        .SetTarget(&text);
}

}  // namespace ui
