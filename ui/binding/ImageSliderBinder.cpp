/*
 * Subscribes to the ratio and applies each value to the image.
 */
#include "ui/binding/ImageSliderBinder.h"

namespace ui {

void ImageSliderBinder::Bind(IViewModel& viewModel) {
    // Called only for its check: an object without an image throws here, before anything is
    // subscribed.
    Target();
    if (auto subscription = ratio_.TryBind(viewModel, [this](const float& value) {
            engine::Image& image = Target();
            image.SetFillAmount(value);
            image.SetColor(gradient_.Evaluate(value));
        })) {
        subscription_ = Keep(*subscription);
    }
}

void ImageSliderBinder::Unbind(IViewModel&) {
    subscription_.Dispose();
}

}  // namespace ui
