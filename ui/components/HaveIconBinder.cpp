/*
 * Passes the icon records of the bound observable to the view; a null record leaves the view
 * untouched.
 */
#include "ui/components/HaveIconBinder.h"

namespace ui {

engine::Disposable HaveIconBinder::InternalBindProperty(
    const engine::IObservable<HaveIconValue>& observable) {
    return observable.Subscribe([this](const HaveIconValue& value) {
        if (value != nullptr) {
            haveIconImage_->UpdateView(*value);
        }
    });
}

}  // namespace ui
