// The thrown bone, a pooled view: placed under the bone widget's spawn parent, it optionally plays
// its show animation, then flies to a screen point with its throw animation (which moves it
// towards `throwTarget`, put at that point on the HUD's screen-space canvas).
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "ui/animation/UIAnimation.h"

namespace meta {

class ThrowBoneBoosterView : public engine::Behaviour {
    ENGINE_TYPE_NAME(ThrowBoneBoosterView)
public:
    // Authored.
    engine::Ref<engine::GameObject> throwTarget;
    engine::Ref<ui::UIAnimation> showAnimation;
    engine::Ref<ui::UIAnimation> throwAnimation;

    engine::Task<> Initialize(engine::GameObject* parent, bool withAnimation);
    engine::Task<> MoveTo(engine::Vector2 endPosition);
};

}  // namespace meta
