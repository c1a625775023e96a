/*
 * Binding adds the resolved method as a click listener and stores a disposable that removes it,
 * which Unbind runs.
 */
#include "ui/binding/ButtonBinder.h"

#include <functional>
#include <utility>

namespace ui {

void ButtonBinder::TakeButton() {
    if (!targetButton_) {
        targetButton_ = GetComponent<engine::Button>();
    }
}

void ButtonBinder::Awake() {
    TakeButton();
}

void ButtonBinder::Bind(IViewModel& viewModel) {
    TakeButton();
    std::function<void()> method;
    engine::Button* button = targetButton_.Get();
    // The button is tested first, so without one the name is not looked up and no miss is logged.
    if (button == nullptr || !targetMethod_.TryResolve(viewModel, method)) {
        return;
    }
    engine::ListenerHandle listener = button->OnClick().AddListener(std::move(method));
    subscription_ = Keep(engine::Disposable::Create([target = targetButton_, listener] {
        // The button may be destroyed before the subscription ends.
        if (engine::Button* alive = target.Get()) {
            alive->OnClick().RemoveListener(listener);
        }
    }));
}

void ButtonBinder::Unbind(IViewModel&) {
    subscription_.Dispose();
}

}  // namespace ui
