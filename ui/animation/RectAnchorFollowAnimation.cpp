/*
 * Drives a rectangle from a remembered start towards another rectangle whose position is read
 * again at each step.
 */
#include "ui/animation/RectAnchorFollowAnimation.h"

#include <algorithm>

#include "ui/animation/TweenExtensions.h"

namespace ui {

void RectAnchorFollowAnimation::ResetAnimation() {
    Target().SetAnchoredPosition(startPosition_);
}

engine::Tween RectAnchorFollowAnimation::GetTween() {
    engine::RectTransform& own = Target();
    if (!target_) {
        FailMissing("the followed rectangle");
    }
    // Kept in the field for ResetAnimation, while the callback gets its own copy, so a later build
    // cannot shift the start of this tween.
    startPosition_ = own.AnchoredPosition();
    engine::Ref<engine::RectTransform> self(own);
    engine::Ref<engine::RectTransform> followed = target_;
    engine::Vector2 start = startPosition_;
    return TweenExtensions::DOProgress(
               [self, followed, start](float t) {
                   engine::RectTransform* rect = self.Get();
                   engine::RectTransform* goal = followed.Get();
                   if (rect != nullptr && goal != nullptr) {
                       // With start x = 0 and the goal at 100, t = 0.5 gives 50; if the goal then
                       // moves to 200, t = 0.75 gives 150.
                       rect->SetAnchoredPosition(start + (goal->AnchoredPosition() - start) *
                                                             std::clamp(t, 0.0f, 1.0f));
                   }
               },
               Duration())
        .SetTarget(&own);
}

}  // namespace ui
