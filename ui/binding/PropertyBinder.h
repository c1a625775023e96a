// Base of the binders of one named observable of T. Binding resolves the name (a miss binds
// nothing; the view model has logged it), wraps the observable in the converter chain when there
// is one, and hands it to the subclass, whose subscription lasts until Unbind.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/IObservable.h"
#include "ui/binding/BaseBinderComponent.h"
#include "ui/binding/BindableTarget.h"
#include "ui/binding/ValueConverter.h"

namespace ui {

template <class T>
class PropertyBinder : public AutoBinderComponent {
public:
    void Bind(IViewModel& viewModel) override {
        const engine::IObservable<T>* observable = nullptr;
        if (!property_.TryResolve(viewModel, observable)) {
            return;
        }
        if (converters_.empty()) {
            subscription_ = Keep(InternalBindProperty(*observable));
            return;
        }
        engine::Observable<T> converted = observable->Select([converters = converters_](const T& value) {
            T result = value;
            for (const engine::Ref<ValueConverter<T>>& converter : converters) {
                if (ValueConverter<T>* alive = converter.Get()) {
                    result = alive->Convert(result);
                }
            }
            return result;
        });
        subscription_ = Keep(InternalBindProperty(converted));
    }
    void Unbind(IViewModel&) override { subscription_.Dispose(); }

    BindableProperty<T>& Property() { return property_; }
    void SetConverters(std::vector<engine::Ref<ValueConverter<T>>> converters) {
        converters_ = std::move(converters);
    }
    bool IsBound() const { return !subscription_.IsDisposed(); }

protected:
    PropertyBinder() = default;

    // Subscribes to the (converted) observable and returns the subscription.
    virtual engine::Disposable InternalBindProperty(const engine::IObservable<T>& observable) = 0;

private:
    BindableProperty<T> property_;
    std::vector<engine::Ref<ValueConverter<T>>> converters_;
    engine::Disposable subscription_;
};

}  // namespace ui
