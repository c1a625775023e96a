// Counts whole numbers in a text from `From` to `To`; the shown number stays between them under
// overshooting eases. The reset kills a live tween of the animation's id without completing it and
// writes `From`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/Text.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class CounterAnimation : public UITweenAnimationT<engine::Text> {
    ENGINE_TYPE_NAME(CounterAnimation)

public:
    int From() const { return from_; }
    void SetFrom(int value) { from_ = value; }
    int To() const { return to_; }
    void SetTo(int value) { to_ = value; }

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;

private:
    int from_ = 0;
    int to_ = 100;
};

}  // namespace ui
