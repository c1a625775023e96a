// Invokes an authored event for every valueless notification of a named observable. With
// `withInitial` off the first notification is skipped: on a reactive property that is its value
// at binding, on a subject its first real notification.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/reactive/AuthoredEvent.h"
#include "ui/binding/BindingValues.h"
#include "ui/binding/PropertyBinder.h"

namespace ui {

class EventBinder : public PropertyBinder<Unit> {
    ENGINE_TYPE_NAME(EventBinder)

public:
    bool WithInitial() const { return withInitial_; }
    void SetWithInitial(bool value) { withInitial_ = value; }
    engine::AuthoredEvent<>& TargetEvent() { return targetEvent_; }

protected:
    engine::Disposable InternalBindProperty(const engine::IObservable<Unit>& observable) override;

private:
    bool withInitial_ = true;
    engine::AuthoredEvent<> targetEvent_;
};

}  // namespace ui
