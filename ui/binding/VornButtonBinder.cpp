/*
 * Runs a bound action when the button is released, after an optional wait. Bind supplies the
 * action, OnEnable and OnDisable add and remove the listener, and RunClick joins the two. It reads
 * the action only after the wait, so an Unbind in the meantime cancels the call.
 */
#include "ui/binding/VornButtonBinder.h"

#include <utility>

namespace ui {

// Called from Awake, Bind and OnEnable, so none of them depends on another having run first.
void VornButtonBinder::TakeButton() {
    if (!vornButton_) {
        vornButton_ = GetComponent<VornButton>();
    }
}

void VornButtonBinder::Awake() {
    TakeButton();
}

void VornButtonBinder::Bind(IViewModel& viewModel) {
    TakeButton();
    MethodBinder::Bind(viewModel);
}

engine::Disposable VornButtonBinder::InternalBindProperty(std::function<void()> methodAction) {
    actionToCall_ = std::move(methodAction);
    return engine::Disposable::Create([this] { actionToCall_ = nullptr; });
}

void VornButtonBinder::OnEnable() {
    TakeButton();
    if (VornButton* button = vornButton_.Get()) {
        // Remembers which button got the listener, so that OnDisable removes it from that same
        // one.
        listenedButton_ = button;
        listener_ = button->OnReleased().AddListener(
            [this] { RunClick(engine::Ref<VornButtonBinder>(this)).Forget(); });
    }
}

void VornButtonBinder::OnDisable() {
    if (VornButton* button = listenedButton_.Get()) {
        button->OnReleased().RemoveListener(listener_);
    }
    listenedButton_ = nullptr;
}

// Static and given a Ref, so that after the wait the coroutine can tell whether the binder still
// exists.
engine::Task<> VornButtonBinder::RunClick(engine::Ref<VornButtonBinder> self) {
    engine::Ref<VornButton> button = self->vornButton_;
    if (button) {
        button->SetInteractable(false);
    }
    // The button comes back on every way out; an error then goes on to whoever observes it.
    try {
        if (engine::Ref<UIAnimationWaiter> waiter = self->waiter_) {
            co_await waiter->Wait();
        }
        if (self && self->actionToCall_) {
            // The copy keeps the callable alive while it runs, even if the action unbinds this
            // binder and so clears actionToCall_.
            std::function<void()> action = self->actionToCall_;
            action();
        }
    } catch (...) {
        if (button) {
            button->SetInteractable(true);
        }
        throw;
    }
    if (button) {
        button->SetInteractable(true);
    }
}

}  // namespace ui
