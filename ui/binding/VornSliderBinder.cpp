/*
 * Copies two named integers into the slider as floats and holds both subscriptions under one
 * handle, which Unbind disposes. A name that gives no subscription is skipped, so either value can
 * be bound without the other.
 */
#include "ui/binding/VornSliderBinder.h"

#include <utility>
#include <vector>

namespace ui {

void VornSliderBinder::Bind(IViewModel& viewModel) {
    Target();
    std::vector<engine::Disposable> bound;
    if (auto subscription = currentValue_.TryBind(
            viewModel, [this](const int& value) { Target().SetValue(static_cast<float>(value)); })) {
        bound.push_back(*subscription);
    }
    if (auto subscription = maxValue_.TryBind(
            viewModel, [this](const int& value) { Target().SetMaxValue(static_cast<float>(value)); })) {
        bound.push_back(*subscription);
    }
    subscription_ = Keep(Combine(std::move(bound)));
}

void VornSliderBinder::Unbind(IViewModel&) {
    subscription_.Dispose();
}

}  // namespace ui
