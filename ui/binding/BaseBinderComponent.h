// Base of every binder: a component on a view's object tree that belongs to one view model and
// connects named entries of it to what the view shows and does. The view's `UIBinderController`
// binds it when the view is set up and unbinds it when the view is destroyed.
//
// A binder destroyed before its view leaves its controller's list, and every subscription it
// made ends with it, so nothing reaches a binder that is gone.
#pragma once

#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "ui/binding/BaseViewModel.h"
#include "ui/binding/IViewModel.h"

namespace ui {

class BaseBinderComponent : public engine::Behaviour {
    ENGINE_TYPE_NAME(BaseBinderComponent)

public:
    // The view model the binder belongs to, or null.
    IViewModel* MyViewModel() const { return viewModel_.Get(); }
    BaseViewModel* ViewModel() const { return viewModel_.Get(); }
    void SetViewModel(BaseViewModel* viewModel) { viewModel_ = viewModel; }
    // Authoring: the view model on its own object, else the nearest one above it.
    void AssignViewModelFromHierarchy();

    virtual void Bind(IViewModel& viewModel) = 0;
    // Does nothing for a binder that is not bound.
    virtual void Unbind(IViewModel& viewModel) = 0;

protected:
    BaseBinderComponent() = default;

    // Ties a subscription to this binder's life as well, and returns it.
    engine::Disposable Keep(engine::Disposable subscription);
    // One handle for several subscriptions.
    static engine::Disposable Combine(std::vector<engine::Disposable> subscriptions);

    // Subclasses that override it call this.
    void OnDestroy() override;

private:
    engine::Ref<BaseViewModel> viewModel_;
};

// Base of every binder kind of the framework except `GenericBinder`.
class AutoBinderComponent : public BaseBinderComponent {
    ENGINE_TYPE_NAME(AutoBinderComponent)

protected:
    AutoBinderComponent() = default;
};

}  // namespace ui
