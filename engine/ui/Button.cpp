/*
 * Sends pointer clicks and presses from code through one check before raising the event.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick_.Invoke();
    }
}

}  // namespace engine
