// Passes every value of one named observable to an authored event.
#pragma once

#include "engine/reactive/AuthoredEvent.h"
#include "ui/binding/PropertyBinder.h"

namespace ui {

template <class T>
class EventPropertyBinder : public PropertyBinder<T> {
public:
    engine::AuthoredEvent<T>& TargetEvent() { return targetEvent_; }

protected:
    engine::Disposable InternalBindProperty(const engine::IObservable<T>& observable) override {
        return observable.Subscribe([this](const T& value) { targetEvent_.Invoke(value); });
    }

private:
    engine::AuthoredEvent<T> targetEvent_;
};

}  // namespace ui
