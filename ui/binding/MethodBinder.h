// Base of the binders of one named view-model method. Binding resolves the name (a miss logs and
// binds nothing) and hands the action to the subclass until Unbind.
#pragma once

#include <functional>

#include "engine/base/TypeName.h"
#include "engine/reactive/Disposable.h"
#include "ui/binding/BaseBinderComponent.h"
#include "ui/binding/BindableTarget.h"

namespace ui {

class MethodBinder : public AutoBinderComponent {
    ENGINE_TYPE_NAME(MethodBinder)

public:
    void Bind(IViewModel& viewModel) override;
    void Unbind(IViewModel& viewModel) override;

    BindableMethod& Method() { return method_; }

protected:
    MethodBinder() = default;

    virtual engine::Disposable InternalBindProperty(std::function<void()> methodAction) = 0;

    BindableMethod method_;

private:
    engine::Disposable subscription_;
};

// Keeps the bound method for authored callers (an inspector event calls `InvokeTargetMethod`).
class MethodInvoker : public MethodBinder {
    ENGINE_TYPE_NAME(MethodInvoker)

public:
    // Calls the method while bound; nothing before binding or after unbinding.
    void InvokeTargetMethod();

protected:
    engine::Disposable InternalBindProperty(std::function<void()> methodAction) override;

private:
    std::function<void()> actionToCall_;
};

}  // namespace ui
