// Base of the binders of two named observables. The second name is resolved only once the first
// has resolved, so a missing first name logs one miss and binds nothing. No converters.
#pragma once

#include "engine/reactive/Disposable.h"
#include "engine/reactive/IObservable.h"
#include "ui/binding/BaseBinderComponent.h"
#include "ui/binding/BindableTarget.h"

namespace ui {

template <class T1, class T2>
class PropertyBinder2 : public AutoBinderComponent {
public:
    void Bind(IViewModel& viewModel) override {
        const engine::IObservable<T1>* first = nullptr;
        const engine::IObservable<T2>* second = nullptr;
        if (property1_.TryResolve(viewModel, first) && property2_.TryResolve(viewModel, second)) {
            subscriptions_ = Keep(BindInternal(*first, *second));
        }
    }
    void Unbind(IViewModel&) override { subscriptions_.Dispose(); }

    BindableProperty<T1>& Property1() { return property1_; }
    BindableProperty<T2>& Property2() { return property2_; }

protected:
    PropertyBinder2() = default;

    virtual engine::Disposable BindInternal(const engine::IObservable<T1>& first,
                                            const engine::IObservable<T2>& second) = 0;

private:
    BindableProperty<T1> property1_;
    BindableProperty<T2> property2_;
    engine::Disposable subscriptions_;
};

}  // namespace ui
