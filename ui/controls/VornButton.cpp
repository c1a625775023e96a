/*
 * Adds animation and events to the base pointer handling: each handler runs the base first, stops
 * if the button is not interactable, then animates and raises its event.
 */
#include "ui/controls/VornButton.h"

namespace ui {

void VornButton::OnAfterLoad() {
    Selectable::OnAfterLoad();
    hasAnimation_ = buttonAnimation_.IsAlive();
}

void VornButton::OnPointerDown(engine::PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) {
        return;
    }
    if (hasAnimation_ && buttonAnimation_) {
        buttonAnimation_->PlayPressAnimation();
    }
    onPressed_.Invoke();
}

void VornButton::OnPointerUp(engine::PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    if (!IsInteractable()) {
        return;
    }
    if (hasAnimation_ && buttonAnimation_) {
        buttonAnimation_->PlayReleaseAnimation();
    }
    // The release animation has already been started by now, so a drag suppresses only the event.
    if (!(disableDragging_ && eventData.dragging)) {
        onReleased_.Invoke();
    }
}

}  // namespace ui
