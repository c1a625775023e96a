// A text that changes to a new value after `duration` seconds. A newer value replaces a pending
// change; a value the text already shows changes nothing (a pending change stays).
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Text.h"

namespace ui {

class SmoothText : public engine::Behaviour {
    ENGINE_TYPE_NAME(SmoothText)

public:
    // Kills the pending change and shows `value` at once.
    void Initialize(std::string value);
    void SetValue(std::string value);

    void SetTargetText(engine::Text* text) { targetText_ = text; }
    void SetDuration(float seconds) { duration_ = seconds; }
    engine::TweenId TweenKey() const { return engine::TweenId(&tweenId_); }

private:
    engine::Ref<engine::Text> targetText_;
    float duration_ = 0.3f;
    char tweenId_ = 0;  // its address is the id of the pending change
};

}  // namespace ui
