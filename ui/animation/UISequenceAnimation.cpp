/*
 * Forwards build, reset and skip to its steps in list order.
 */
#include "ui/animation/UISequenceAnimation.h"

#include "engine/tween/Sequence.h"

namespace ui {

void UISequenceAnimation::ResetAnimation() {
    for (const auto& step : steps_) {
        if (step) {
            step->Reset();
        }
    }
}

void UISequenceAnimation::SkipAnimationToEnd() {
    // The order matters when two steps animate the same property: the later one's end state
    // stands.
    for (const auto& step : steps_) {
        if (step) {
            step->SkipToEnd();
        }
    }
}

engine::Tween UISequenceAnimation::BuildTween(bool /*inSequence*/) {
    // Each build starts a new sequence, so steps never pile up from earlier plays.
    engine::Sequence sequence = engine::Sequence::Create();
    for (const auto& step : steps_) {
        if (step) {
            step->Build(sequence);
        }
    }
    return sequence;
}

}  // namespace ui
