// A push button: raises its click event when a press on it is released over it without having
// become a drag (the standard pointer module's click), while it is interactable.
#pragma once

#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    AuthoredEvent<>& OnClick() { return onClick_; }
    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code (keyboard submit, tests) with the same interactable check.
    void Press();

private:
    AuthoredEvent<> onClick_;
};

}  // namespace engine
