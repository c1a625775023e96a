/*
 * Invokes the event for each notification left after skipping none or one.
 */
#include "ui/binding/EventBinder.h"

namespace ui {

engine::Disposable EventBinder::InternalBindProperty(const engine::IObservable<Unit>& observable) {
    return observable.Skip(withInitial_ ? 0 : 1).Subscribe([this](const Unit&) { targetEvent_.Invoke(); });
}

}  // namespace ui
