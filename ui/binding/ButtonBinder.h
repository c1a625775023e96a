// Calls a named view-model method on every click of the standard button on its own object. The
// button is taken when the binder is set up, or at binding when that comes first.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "ui/binding/BaseBinderComponent.h"
#include "ui/binding/BindableTarget.h"

namespace ui {

class ButtonBinder : public AutoBinderComponent {
    ENGINE_TYPE_NAME(ButtonBinder)

public:
    void Bind(IViewModel& viewModel) override;
    void Unbind(IViewModel& viewModel) override;

    BindableMethod& TargetMethod() { return targetMethod_; }

protected:
    void Awake() override;

private:
    void TakeButton();

    BindableMethod targetMethod_;
    engine::Ref<engine::Button> targetButton_;
    engine::Disposable subscription_;
};

}  // namespace ui
