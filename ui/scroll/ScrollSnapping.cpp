/*
 * Once scrolling has slowed enough, starts an animated scroll to the live item nearest the centre.
 * The check runs at the end of a drag and on reported moves, except during a drag or an animated
 * scroll, whose own moves would otherwise trigger it.
 */
#include "ui/scroll/ScrollSnapping.h"

namespace ui {

// Members initialise in declaration order, so `speedThreshold_` must be declared before
// `sqrThreshold_`.
ScrollSnapping::ScrollSnapping() : sqrThreshold_(speedThreshold_ * speedThreshold_) {}

void ScrollSnapping::SetSpeedThreshold(float value) {
    speedThreshold_ = value;
    sqrThreshold_ = value * value;
}

PoolableScrollView* ScrollSnapping::ScrollView() {
    if (!poolableScrollView_) {
        poolableScrollView_ = GetComponent<PoolableScrollView>();
    }
    return poolableScrollView_.Get();
}

void ScrollSnapping::OnEnable() {
    if (PoolableScrollView* view = ScrollView()) {
        // Remembered so that disabling detaches from this same view even if `ScrollView()` has
        // changed.
        listened_ = view;
        listener_ = view->OnValueChanged().AddListener([this](const engine::Vector2&) {
            PoolableScrollView* scroll = ScrollView();
            if (scroll != nullptr && !scroll->IsAnimated() && !isDragging_) {
                TrySnap();
            }
        });
    }
}

void ScrollSnapping::OnDisable() {
    if (PoolableScrollView* view = listened_.Get()) {
        view->OnValueChanged().RemoveListener(listener_);
    }
    listened_ = nullptr;
}

void ScrollSnapping::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    isDragging_ = true;
}

void ScrollSnapping::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    isDragging_ = false;
    TrySnap();
}

void ScrollSnapping::TrySnap() {
    PoolableScrollView* view = ScrollView();
    // Compares squares: with a threshold of 100, a velocity of (60, 80) gives 10000, which does
    // not exceed it, so it snaps.
    if (view == nullptr || view->Velocity().SqrMagnitude() > sqrThreshold_) {
        return;
    }
    int index = view->FindClosestItemToCenter();
    if (index < 0) {
        return;
    }
    view->ScrollToItem(index, snappingDuration, snappingCurve);
}

}  // namespace ui
