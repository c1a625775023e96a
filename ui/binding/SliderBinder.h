// Drives the standard slider on its own object from three named floats (current value, maximum,
// normalized value), bound in that order, and writes an optional progress text after each:
// `MinMax` formats the value as {0} and the maximum as {1} ("3/10"), `NormalizedValue` the
// normalized value as {0}. Numbers are floats in the current culture's shortest form. A format
// that does not fit its kind is logged; the slider still moves and the text stays.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/binding/BindableTarget.h"
#include "ui/binding/ComponentBinder.h"

namespace ui {

class SliderBinder : public ComponentBinder<engine::Slider> {
    ENGINE_TYPE_NAME(SliderBinder)

public:
    enum class StringFormat { MinMax = 0, NormalizedValue = 1 };

    void Bind(IViewModel& viewModel) override;
    void Unbind(IViewModel& viewModel) override;

    BindableProperty<float>& CurrentValue() { return currentValue_; }
    BindableProperty<float>& MaxValue() { return maxValue_; }
    BindableProperty<float>& Progress() { return progress_; }
    void SetStringFormat(StringFormat format) { stringFormat_ = format; }
    void SetFormat(std::string format) { format_ = std::move(format); }
    void SetProgressText(engine::Text* text) { progressText_ = text; }

private:
    void UpdateProgressText();

    BindableProperty<float> currentValue_;
    BindableProperty<float> maxValue_;
    BindableProperty<float> progress_;
    StringFormat stringFormat_ = StringFormat::MinMax;
    std::string format_ = "{0}/{1}";
    engine::Ref<engine::Text> progressText_;
    engine::Disposable subscription_;
};

}  // namespace ui
