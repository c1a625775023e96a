// Base of binders written for one view-model class T: a view model of another class is ignored.
#pragma once

#include "ui/binding/BaseBinderComponent.h"

namespace ui {

template <class T>
class GenericBinder : public BaseBinderComponent {
public:
    void Bind(IViewModel& viewModel) override {
        if (auto* typed = dynamic_cast<T*>(&viewModel)) {
            Bind(*typed);
        }
    }
    void Unbind(IViewModel& viewModel) override {
        if (auto* typed = dynamic_cast<T*>(&viewModel)) {
            Unbind(*typed);
        }
    }

protected:
    GenericBinder() = default;

    virtual void Bind(T& viewModel) = 0;
    virtual void Unbind(T& viewModel) = 0;
};

}  // namespace ui
