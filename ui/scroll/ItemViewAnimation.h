// Animates an item view by its distance from the viewport's centre: while enabled it passes every
// relative position the view hears (1 on the centre, 0 half a viewport away) to `Animate`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "ui/scroll/ItemView.h"

namespace ui {

class ItemViewAnimation : public engine::Behaviour {
    ENGINE_TYPE_NAME(ItemViewAnimation)

public:
    void SetItemView(ItemView* view) { itemView_ = view; }

protected:
    ItemViewAnimation() = default;

    virtual void Animate(float normalizedValue) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<ItemView> itemView_;
    engine::Ref<ItemView> listened_;
    engine::ListenerHandle listener_;
};

}  // namespace ui
