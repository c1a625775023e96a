/*
 * Setters and clicks go through `Set`, which returns early when the state is unchanged, so
 * repeating a value neither touches the checkmark nor raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    // `Set` skips unchanged states, so a newly attached graphic must be matched to the state here.
    if (graphic != nullptr) {
        graphic->SetEnabled(isOn_);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    if (Graphic* mark = checkmark_.Get()) {
        mark->SetEnabled(isOn_);
    }
    if (notify) {
        onValueChanged_.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

}  // namespace engine
