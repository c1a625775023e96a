// Passes the latest values of two named observables to an authored event: once both have
// delivered, then each time either delivers, with the other's latest value.
#pragma once

#include <utility>

#include "engine/reactive/AuthoredEvent.h"
#include "engine/reactive/CombineLatest.h"
#include "ui/binding/PropertyBinder2.h"

namespace ui {

template <class T1, class T2>
class EventPropertyBinder2 : public PropertyBinder2<T1, T2> {
public:
    engine::AuthoredEvent<T1, T2>& TargetEvent() { return targetEvent_; }

protected:
    engine::Disposable BindInternal(const engine::IObservable<T1>& first,
                                    const engine::IObservable<T2>& second) override {
        return engine::CombineLatest(first, second).Subscribe([this](const std::pair<T1, T2>& latest) {
            targetEvent_.Invoke(latest.first, latest.second);
        });
    }

private:
    engine::AuthoredEvent<T1, T2> targetEvent_;
};

}  // namespace ui
