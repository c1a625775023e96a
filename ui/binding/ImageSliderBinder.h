// Fills the image on its own object by a named ratio (0..1) and tints it with an authored
// gradient at that ratio: the fill first, then the colour.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/reactive/Disposable.h"
#include "engine/tween/Gradient.h"
#include "engine/ui/Image.h"
#include "ui/binding/BindableTarget.h"
#include "ui/binding/ComponentBinder.h"

namespace ui {

class ImageSliderBinder : public ComponentBinder<engine::Image> {
    ENGINE_TYPE_NAME(ImageSliderBinder)

public:
    void Bind(IViewModel& viewModel) override;
    void Unbind(IViewModel& viewModel) override;

    BindableProperty<float>& Ratio() { return ratio_; }
    void SetGradient(engine::Gradient gradient) { gradient_ = std::move(gradient); }

private:
    BindableProperty<float> ratio_;
    engine::Gradient gradient_;
    engine::Disposable subscription_;
};

}  // namespace ui
