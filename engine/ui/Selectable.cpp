/*
 * Keeps three flags, pointer down, pointer inside and selected, and derives the visual state from
 * them whenever it is needed. The event handlers change a flag and call ApplyTransition, which
 * tints the target graphic; Update calls it again each time, so changes that raise no event here
 * also show.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && Enabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority: a selected control under the pointer reports
    // Selected, not Highlighted.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (IsPressed()) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (pointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    Graphic* target = targetGraphic_.Get();
    if (transition_ != Transition::ColorTint || target == nullptr) {
        return;
    }
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            target->SetTint(colors_.normal);
            break;
        case SelectionState::Highlighted:
            target->SetTint(colors_.highlighted);
            break;
        case SelectionState::Pressed:
            target->SetTint(colors_.pressed);
            break;
        case SelectionState::Selected:
            target->SetTint(colors_.selected);
            break;
        case SelectionState::Disabled:
            target->SetTint(colors_.disabled);
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    // A press on a blocked control leaves no flag behind, so allowing interaction later does not
    // make it look pressed.
    if (!IsInteractable()) {
        return;
    }
    pointerDown_ = true;
    Select();
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    // Not conditional on interactability, so a control blocked in the middle of a press still lets
    // go.
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    // The down flag stays, so returning with the button held shows Pressed again.
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnSelect(GameObject& selected) {
    (void)selected;
    hasSelection_ = true;
    ApplyTransition();
}

void Selectable::OnDeselect(GameObject& deselected) {
    (void)deselected;
    hasSelection_ = false;
    ApplyTransition();
}

void Selectable::Select() {
    EventSystem* system = EventSystem::Current();
    // Avoids starting a selection change from within one that is still running.
    if (system != nullptr && !system->AlreadySelecting()) {
        system->SetSelectedGameObject(&GetGameObject());
    }
}

void Selectable::Update() {
    // SetInteractable, SetColors and the canvas groups above do not repaint, so their effect
    // appears here.
    ApplyTransition();
}

void Selectable::OnDisable() {
    // Otherwise a control disabled while held could come back still pressed or selected.
    pointerDown_ = false;
    pointerInside_ = false;
    hasSelection_ = false;
}

}  // namespace engine
