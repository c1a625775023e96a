// A tween of one property of a target component, from the property's value when the tween starts
// to `to`. With an explicit start the reset writes `from` after rewinding, which is how `from`
// takes effect: every play resets first unless told not to.
#pragma once

#include "ui/animation/UITweenComponentAnimation.h"
#include "ui/animation/UITweenSettings.h"

namespace ui {

template <class TComponent, class TValue>
class UITweenComponentPropertyAnimation : public UITweenComponentAnimation<TComponent> {
public:
    void ResetAnimation() override {
        UITweenBaseAnimation::ResetAnimation();
        if (values_.fromSource == FromSource::Explicit) {
            SetPropertyValue(values_.from);
        }
    }

    Values<TValue>& GetValues() { return values_; }

protected:
    UITweenComponentPropertyAnimation() = default;

    TValue From() { return values_.fromSource == FromSource::Explicit ? values_.from : PropertyValue(); }
    TValue To() const { return values_.to; }

    virtual TValue PropertyValue() = 0;
    virtual void SetPropertyValue(const TValue& value) = 0;

private:
    Values<TValue> values_;
};

}  // namespace ui
