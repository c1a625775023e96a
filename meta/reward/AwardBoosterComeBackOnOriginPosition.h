// Puts its target back at a fixed local position; the view layout calls it after an animation.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace meta {

class AwardBoosterComeBackOnOriginPosition : public engine::Behaviour {
    ENGINE_TYPE_NAME(AwardBoosterComeBackOnOriginPosition)
public:
    void ComebackOnOriginPosition();

    // The object whose transform is put back.
    void SetTarget(engine::GameObject* target) { target_ = target; }
    void SetOriginPosition(engine::Vector3 position) { originPosition_ = position; }

private:
    engine::Ref<engine::GameObject> target_;
    engine::Vector3 originPosition_;
};

}  // namespace meta
