// An integer text that counts to a new value over `duration` seconds of scaled frame time (the
// tween speed-up does not apply). Shown values are rounded half to even. A later `SetValue` does
// not stop a running count: both write every frame and the one that ends last leaves its value.
// A count ends quietly when the component is destroyed.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace ui {

class SmoothCounter : public engine::Behaviour {
    ENGINE_TYPE_NAME(SmoothCounter)

public:
    void Initialize(int value);
    // Nothing when the text shows `value` already; otherwise starts a count without awaiting it.
    void SetValue(int value);

    int CurrentValue() const { return currentValue_; }
    void SetCounterText(engine::Text* text) { counterText_ = text; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }

private:
    static engine::Task<> RunCount(engine::Ref<SmoothCounter> self, int value,
                                   engine::CancellationToken token);
    void Show(int value);

    engine::Ref<engine::Text> counterText_;
    float duration_ = 1.0f;
    int currentValue_ = 0;
};

}  // namespace ui
