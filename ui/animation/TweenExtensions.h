// Tweens of a virtual progress from 0 to 1 that drive something else: a callback, a scale along
// a curve, a counted number in a text. Each step's progress is already eased, so it may leave
// 0..1 under overshooting eases; the counters clamp it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace ui {

class TweenExtensions {
public:
    static engine::Tween DOProgress(std::function<void(float)> onProgress, float duration);
    // Local scale = the scale when called x curve(progress); the transform is the tween's target.
    static engine::Tween DOPulseAlongCurve(engine::Transform& transform, float duration,
                                           engine::AnimationCurve curve);
    // Writes format(start) at once, then format(n) each step, n = start + clamp(t) x (end - start)
    // truncated toward zero; without a format the integer's plain text.
    static engine::Tween DOValueText(engine::Text& text, int startValue, int endValue, float duration,
                                     std::function<std::string(int)> format = {});
    // start + clamp(progress, 0, 1) x (end - start), truncated toward zero.
    static int CountAt(int start, int end, float progress);
};

}  // namespace ui
