#include "engine/tween/Tweens.h"

#include <algorithm>

namespace engine {

Tween Tweens::Start(std::shared_ptr<detail::TweenCore> core, float duration) {
    core->duration = std::max(0.0, static_cast<double>(duration));
    core->ease = TweenSettings::DefaultEase;
    TweenManager::Register(core);
    return Tween(std::move(core));
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto sink = std::make_shared<float>(from);
    return To<float>([sink] { return *sink; },
                     [sink, onUpdate = std::move(onUpdate)](const float& value) {
                         *sink = value;
                         if (onUpdate) {
                             onUpdate(value);
                         }
                     },
                     to, duration);
}

}  // namespace engine
