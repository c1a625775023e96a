// Calls a named view-model method on a click of the `VornButton` on its own object, after the
// button's animations have finished. A click makes the button non-interactable, waits for the
// waiter (when there is one; one with nothing playing goes on in the same call), calls the method
// when it is bound and makes the button interactable again, on every way out: a failing method
// or waiter leaves the button usable, and the error goes to the unobserved-error handler.
//
// Whether the method is bound (between Bind and Unbind) and whether the binder listens to the
// button (while it is enabled) are independent: a click while unbound still toggles the button.
// While a click waits the button is non-interactable, so no second click starts.
#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "ui/binding/MethodBinder.h"
#include "ui/controls/UIAnimationWaiter.h"
#include "ui/controls/VornButton.h"

namespace ui {

class VornButtonBinder : public MethodBinder {
    ENGINE_TYPE_NAME(VornButtonBinder)

public:
    void Bind(IViewModel& viewModel) override;

    void SetWaiter(UIAnimationWaiter* waiter) { waiter_ = waiter; }
    VornButton* Button() const { return vornButton_.Get(); }

protected:
    engine::Disposable InternalBindProperty(std::function<void()> methodAction) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeButton();
    static engine::Task<> RunClick(engine::Ref<VornButtonBinder> self);

    engine::Ref<UIAnimationWaiter> waiter_;
    engine::Ref<VornButton> vornButton_;
    std::function<void()> actionToCall_;
    engine::Ref<VornButton> listenedButton_;
    engine::ListenerHandle listener_;
};

}  // namespace ui
