// Punches a rectangle's position, anchored position, rotation or scale by `amount`: swings towards
// start + amount and back `vibrato` times and ends at the start. Whatever the kind, the reset puts
// the scale back at 1 (not the punched value).
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

enum class PunchType { Position = 0, AnchorPos = 1, Rotation = 2, Scale = 3 };

class PunchAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(PunchAnimation)

public:
    engine::Vector3 amount;
    PunchType type = PunchType::Position;
    int vibrato = 10;
    float elasticity = 1.0f;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
