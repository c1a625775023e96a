/*
 * Delays a text change with a tween sequence of an interval followed by a callback; its id lets a
 * later call kill it before it fires.
 */
#include "ui/controls/SmoothText.h"

#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace ui {

void SmoothText::Initialize(std::string value) {
    engine::TweenManager::Kill(TweenKey());
    targetText_->SetText(std::move(value));
}

void SmoothText::SetValue(std::string value) {
    engine::Text& text = *targetText_;
    if (text.GetText() == value) {
        return;
    }
    engine::TweenManager::Kill(TweenKey());
    engine::Ref<engine::Text> target(text);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.AppendInterval(duration_);
    sequence.AppendCallback([target, value = std::move(value)] {
        // The text may be destroyed during the delay, so the reference is tested when the callback
        // runs.
        if (engine::Text* shown = target.Get()) {
            shown->SetText(value);
        }
    });
    sequence.SetId(TweenKey()).SetLink(*this);
}

}  // namespace ui
