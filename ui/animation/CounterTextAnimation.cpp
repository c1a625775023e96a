/*
 * Turns tween progress into a number between two bounds and writes it to the target text. The
 * bounds and the format are read at each step, so changing them during a run shows at the next
 * step.
 */
#include "ui/animation/CounterTextAnimation.h"

#include <algorithm>

#include "engine/base/CultureInfo.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Ref.h"
#include "ui/animation/TweenExtensions.h"

namespace ui {

std::string CounterTextAnimation::TextFor(float value) const {
    if (format_.empty()) {
        return engine::StringFormat::Format(engine::CultureInfo::Invariant(), "{0}", value);
    }
    return engine::StringFormat::Format(engine::CultureInfo::Current(), format_, value);
}

engine::Tween CounterTextAnimation::GetTween() {
    engine::Text& text = Target();
    engine::Ref<CounterTextAnimation> self(this);
    engine::Ref<engine::Text> target(text);
    return TweenExtensions::DOProgress(
               [self, target](float t) {
                   CounterTextAnimation* animation = self.Get();
                   // Both handles are looked up again at each step, so a step after either object
                   // is gone writes nothing.
                   engine::Text* live = target.Get();
                   if (animation != nullptr && live != nullptr) {
                       float from = animation->from_;
                       // Counting from 0 to 100, t = 0.25 writes 25, and an overshooting t = 1.1
                       // is clamped to 1 and writes 100.
                       live->SetText(
                           animation->TextFor(from + std::clamp(t, 0.0f, 1.0f) * (animation->to_ - from)));
                   }
               },
               Duration())
        .SetTarget(&text);
}

}  // namespace ui
