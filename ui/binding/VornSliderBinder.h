// Stores two named integers into the `SmoothSliderWithText` on its own object: the current value
// (bound first) and the maximum. It never draws: the view that owns the slider draws it when it
// chooses, so a new value leaves the fill where it was until then.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/reactive/Disposable.h"
#include "ui/binding/BindableTarget.h"
#include "ui/binding/ComponentBinder.h"
#include "ui/controls/SmoothSliderWithText.h"

namespace ui {

class VornSliderBinder : public ComponentBinder<SmoothSliderWithText> {
    ENGINE_TYPE_NAME(VornSliderBinder)

public:
    void Bind(IViewModel& viewModel) override;
    void Unbind(IViewModel& viewModel) override;

    BindableProperty<int>& CurrentValue() { return currentValue_; }
    BindableProperty<int>& MaxValue() { return maxValue_; }

private:
    engine::Disposable subscription_;
    BindableProperty<int> maxValue_;
    BindableProperty<int> currentValue_;
};

}  // namespace ui
