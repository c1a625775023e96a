// The core of a tween of one value: it reads the value through a getter when it starts, and on
// every step writes evaluate(start, end, t) through a setter. `t` is the eased progress of the
// loop (0 to 1, beyond for overshooting eases), plus the number of loops done for Incremental
// loops, so `evaluate` must not clamp.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

template <class T>
class PropertyTweenCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Evaluator = std::function<T(const T& start, const T& end, float t)>;

    PropertyTweenCore(Getter get, Setter set, T endValue, Evaluator eval)
        : getter(std::move(get)),
          setter(std::move(set)),
          evaluate(std::move(eval)),
          end(std::move(endValue)) {}

    Getter getter;
    Setter setter;
    Evaluator evaluate;
    // Runs once with the captured start value, for tweens that prepare their path then.
    std::function<void(const T& start)> onStartup;
    T start{};
    T end{};

    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
        evaluate = nullptr;
        onStartup = nullptr;
    }

protected:
    void Startup() override {
        start = getter();
        if (onStartup) {
            onStartup(start);
        }
    }

    void Render(std::int64_t loopIndex, double loopPosition, bool) override {
        float t = EasedFraction(loopIndex, loopPosition);
        if (loopType == LoopType::Incremental) {
            t += static_cast<float>(loopIndex);
        }
        setter(evaluate(start, end, t));
    }
};

}  // namespace engine::detail
