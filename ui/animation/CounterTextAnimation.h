// Counts a number in a text from `From` to `To`. With an empty format the value is written as the
// float's general text in the invariant culture, else through `format` in the current culture;
// the value stays between `From` and `To` under overshooting eases.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/ui/Text.h"
#include "ui/animation/UITweenComponentAnimation.h"

namespace ui {

class CounterTextAnimation : public UITweenComponentAnimation<engine::Text> {
    ENGINE_TYPE_NAME(CounterTextAnimation)

public:
    float From() const { return from_; }
    void SetFrom(float value) { from_ = value; }
    float To() const { return to_; }
    void SetTo(float value) { to_ = value; }
    const std::string& Format() const { return format_; }
    void SetFormat(std::string format) { format_ = std::move(format); }

    // The text for a value of the count.
    std::string TextFor(float value) const;

protected:
    engine::Tween GetTween() override;

private:
    float from_ = 0.0f;
    float to_ = 100.0f;
    std::string format_ = "{0}";
};

}  // namespace ui
