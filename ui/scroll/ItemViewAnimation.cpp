/*
 * Subscribes on enable and remembers the view it subscribed to, so a SetItemView call in between
 * still lets disable remove the listener from the right one.
 */
#include "ui/scroll/ItemViewAnimation.h"

namespace ui {

void ItemViewAnimation::OnEnable() {
    if (!itemView_) {
        itemView_ = GetComponent<ItemView>();
    }
    if (ItemView* view = itemView_.Get()) {
        listened_ = view;
        listener_ = view->OnRelativePositionChanged().AddListener([this](float value) { Animate(value); });
    }
}

void ItemViewAnimation::OnDisable() {
    if (ItemView* view = listened_.Get()) {
        view->OnRelativePositionChanged().RemoveListener(listener_);
    }
    listened_ = nullptr;
}

}  // namespace ui
