// Converts a float through an authored curve: the curve's value at the input.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/binding/ValueConverter.h"

namespace ui {

class AnimationCurveConverter : public ValueConverter<float> {
    ENGINE_TYPE_NAME(AnimationCurveConverter)

public:
    float Convert(const float& value) override { return curve_.Evaluate(value); }

    void SetCurve(engine::AnimationCurve curve) { curve_ = std::move(curve); }

private:
    engine::AnimationCurve curve_;
};

}  // namespace ui
