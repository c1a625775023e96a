/*
 * Builds tweens that run a virtual value from 0 to 1 and apply it in a callback. The callbacks
 * that write to engine objects hold handles and do nothing once the object is gone.
 */
#include "ui/animation/TweenExtensions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace ui {

engine::Tween TweenExtensions::DOProgress(std::function<void(float)> onProgress, float duration) {
    return engine::Tweens::Virtual(0.0f, 1.0f, duration, [onProgress = std::move(onProgress)](float t) {
        // Calling an empty std::function would throw, so without a callback the tween just runs
        // out its duration.
        if (onProgress) {
            onProgress(t);
        }
    });
}

engine::Tween TweenExtensions::DOPulseAlongCurve(engine::Transform& transform, float duration,
                                                 engine::AnimationCurve curve) {
    engine::Ref<engine::GameObject> object(transform.GetGameObject());
    // Taken once, so the curve's factors do not compound: with scale 2, a curve value of 1.5 gives
    // 3 and a later 1 gives 2 again.
    engine::Vector3 scale = transform.LocalScale();
    return engine::Tweens::Virtual(0.0f, 1.0f, duration,
                                   [object, scale, curve = std::move(curve)](float t) {
                                       if (engine::GameObject* o = object.Get()) {
                                           o->GetTransform().SetLocalScale(scale * curve.Evaluate(t));
                                       }
                                   })
        .SetTarget(&transform);
}

int TweenExtensions::CountAt(int start, int end, float progress) {
    double t = std::clamp(static_cast<double>(progress), 0.0, 1.0);
    // The subtraction is done in double because end - start can overflow int. Counting from 10 to
    // 0, progress 0.25 gives 7.5 and so 7.
    return static_cast<int>(start + t * (static_cast<double>(end) - start));
}

engine::Tween TweenExtensions::DOValueText(engine::Text& text, int startValue, int endValue, float duration,
                                           std::function<std::string(int)> format) {
    auto write = [format = std::move(format)](engine::Text& target, int value) {
        target.SetText(format ? format(value) : std::to_string(value));
    };
    // Written before the tween exists, so the old text does not stay visible until the first step.
    write(text, startValue);
    engine::Ref<engine::Text> target(text);
    return engine::Tweens::Virtual(0.0f, 1.0f, duration,
                                   [target, write, startValue, endValue](float t) {
                                       if (engine::Text* live = target.Get()) {
                                           write(*live, CountAt(startValue, endValue, t));
                                       }
                                   })
        .SetTarget(&text);
}

}  // namespace ui
