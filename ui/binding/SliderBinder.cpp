/*
 * Moves a slider from up to three named floats and rewrites the progress text after each value.
 * Bind gathers the subscriptions that came about into one handle, which Unbind disposes; a name
 * without a subscription is left out and the others still work.
 */
#include "ui/binding/SliderBinder.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"

namespace ui {

void SliderBinder::Bind(IViewModel& viewModel) {
    Target();
    std::vector<engine::Disposable> bound;
    auto add = [&bound](std::optional<engine::Disposable> subscription) {
        if (subscription) {
            bound.push_back(*subscription);
        }
    };
    // In all three handlers the slider is written before the text, because UpdateProgressText
    // reads its numbers back from the slider and not from the incoming value.
    add(currentValue_.TryBind(viewModel, [this](const float& value) {
        Target().SetValue(value);
        UpdateProgressText();
    }));
    add(maxValue_.TryBind(viewModel, [this](const float& value) {
        Target().SetMaxValue(value);
        UpdateProgressText();
    }));
    add(progress_.TryBind(viewModel, [this](const float& value) {
        Target().SetNormalizedValue(value);
        UpdateProgressText();
    }));
    subscription_ = Keep(Combine(std::move(bound)));
}

void SliderBinder::Unbind(IViewModel&) {
    subscription_.Dispose();
}

void SliderBinder::UpdateProgressText() {
    engine::Text* text = progressText_.Get();
    if (text == nullptr) {
        return;
    }
    const engine::Slider& slider = Target();
    try {
        if (stringFormat_ == StringFormat::NormalizedValue) {
            // Just one argument here, so the default format "{0}/{1}" does not fit this kind and
            // ends in the catch below.
            text->SetText(engine::StringFormat::Format(format_, slider.NormalizedValue()));
        } else {
            text->SetText(engine::StringFormat::Format(format_, slider.Value(), slider.MaxValue()));
        }
    } catch (const engine::FormatException& error) {
        engine::Log::Error("Failed to format the progress text '" + format_ + "': " + error.Message(),
                           Name());
    }
}

}  // namespace ui
