// An ordered list of steps played as one sequence: animations appended or joined, intervals and
// events. The sequence has no delay, ease or loops of its own; empty entries are skipped when it
// is built, reset and skipped. Its reset resets the steps instead of rewinding its own tween.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "ui/animation/SequenceAnimationSteps.h"
#include "ui/animation/UITweenBaseAnimation.h"

namespace ui {

class UISequenceAnimation : public UITweenBaseAnimation {
    ENGINE_TYPE_NAME(UISequenceAnimation)

public:
    std::vector<std::unique_ptr<ISequenceAnimationStep>>& Steps() { return steps_; }

    void ResetAnimation() override;
    void SkipAnimationToEnd() override;
    engine::Tween BuildTween(bool inSequence) override;

private:
    std::vector<std::unique_ptr<ISequenceAnimationStep>> steps_;
};

}  // namespace ui
