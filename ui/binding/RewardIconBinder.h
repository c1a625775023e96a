// Shows a named sprite in the image on its own object; none clears the image's sprite.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Image.h"
#include "ui/binding/BindableTarget.h"
#include "ui/binding/BindingValues.h"
#include "ui/binding/ComponentBinder.h"

namespace ui {

class RewardIconBinder : public ComponentBinder<engine::Image> {
    ENGINE_TYPE_NAME(RewardIconBinder)

public:
    void Bind(IViewModel& viewModel) override;
    void Unbind(IViewModel& viewModel) override;

    BindableProperty<SpriteValue>& IconSprite() { return iconSprite_; }

private:
    engine::Disposable subscription_;
    BindableProperty<SpriteValue> iconSprite_;
};

}  // namespace ui
