/*
 * Subscribes the image's sprite to a named value on Bind, if the name resolves, and ends that
 * subscription on Unbind.
 */
#include "ui/binding/RewardIconBinder.h"

namespace ui {

void RewardIconBinder::Bind(IViewModel& viewModel) {
    Target();
    if (auto subscription = iconSprite_.TryBind(
            viewModel, [this](const SpriteValue& sprite) { Target().SetSprite(sprite); })) {
        subscription_ = Keep(*subscription);
    }
}

void RewardIconBinder::Unbind(IViewModel&) {
    subscription_.Dispose();
}

}  // namespace ui
