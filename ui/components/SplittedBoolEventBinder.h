// Invokes one of two authored events for every value of a named bool: `onTrue` or `onFalse`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/reactive/AuthoredEvent.h"
#include "ui/binding/PropertyBinder.h"

namespace ui {

class SplittedBoolEventBinder : public PropertyBinder<bool> {
    ENGINE_TYPE_NAME(SplittedBoolEventBinder)

public:
    engine::AuthoredEvent<>& OnTrue() { return onTrue_; }
    engine::AuthoredEvent<>& OnFalse() { return onFalse_; }

protected:
    engine::Disposable InternalBindProperty(const engine::IObservable<bool>& observable) override {
        return observable.Subscribe(
            [this](const bool& value) { value ? onTrue_.Invoke() : onFalse_.Invoke(); });
    }

private:
    engine::AuthoredEvent<> onTrue_;
    engine::AuthoredEvent<> onFalse_;
};

}  // namespace ui
