/*
 * Wraps the base show and hide with the screen's canvas and widgets. The hide runs as a coroutine,
 * because the canvas may only go dark once the awaited base hide has finished and is still the
 * latest sequence.
 */
#include "ui/core/UIScreen.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"

namespace ui {

void UIScreen::Awake() {
    myCanvas_ = GetComponent<engine::Canvas>();
    myWidgetsContainer_ = GetComponent<WidgetsContainer>();
}

WidgetsContainer& UIScreen::Widgets() {
    if (!myWidgetsContainer_) {
        // Covers calls made before Awake has run or after the stored container is gone.
        myWidgetsContainer_ = GetComponent<WidgetsContainer>();
    }
    if (WidgetsContainer* container = myWidgetsContainer_.Get()) {
        return *container;
    }
    throw engine::InvalidOperationException("Failed to find the widgets of screen '" + Name() +
                                            "': it has no widgets container");
}

engine::RectTransform& UIScreen::RuntimeWidgetsContainer() {
    return Widgets().RuntimeWidgetsContainer();
}

engine::Task<> UIScreen::Show() {
    if (engine::Canvas* canvas = myCanvas_.Get()) {
        canvas->SetEnabled(true);
    }
    Widgets().RefreshWidgets();
    return UIElement::Show();
}

engine::Task<> UIScreen::Hide() {
    return RunHide(this);
}

engine::Task<> UIScreen::RunHide(UIScreen* self) {
    engine::Ref<UIScreen> alive(self);
    // Taken before the base hide begins: at generation 4 this hide is 5, and any other number
    // after the wait leaves the canvas alone.
    const std::uint64_t generation = self->SequenceGeneration() + 1;  // the hide about to start
    co_await self->UIElement::Hide();
    // The reference is tested first, since the other two checks read through self.
    if (!alive || self->IsGoingAway() || self->SequenceGeneration() != generation) {
        co_return;
    }
    if (engine::Canvas* canvas = self->myCanvas_.Get()) {
        canvas->SetEnabled(false);
    }
}

}  // namespace ui
