/*
 * Resetting hides the target and sets its start scale; the tween then grows it from whatever scale
 * it has.
 */
#include "ui/animation/simple/ScaleShowAnimation.h"

#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"

namespace ui {

void ScaleShowAnimation::ResetAnimation() {
    engine::RectTransform& rect = Target();
    rect.GetGameObject().SetActive(false);
    rect.GetTransform().SetLocalScale(engine::Vector3::One() * startScale);
}

engine::Tween ScaleShowAnimation::GetTween() {
    engine::RectTransform& rect = Target();
    // The callback runs later, so it holds a Ref and tests it in case the object is gone.
    engine::Ref<engine::GameObject> object(rect.GetGameObject());
    return engine::TransformTweens::ScaleLocal(rect.GetTransform(), 1.0f, Duration()).OnStart([object] {
        if (engine::GameObject* o = object.Get()) {
            o->SetActive(true);
        }
    });
}

}  // namespace ui
