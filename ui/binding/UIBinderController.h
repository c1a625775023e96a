// Binds the binders of one view model. It sits on the view model's own object; its list is filled
// when the view is authored (`CollectBinders`) and stored with it. When the view is set up (the
// controller's Awake: a new tree wakes root first, so this runs before the binders of the view
// wake) every listed binder that still exists is bound, in list order, with the view model;
// when the controller is destroyed they are unbound in the same order. A binder destroyed first
// has left the list by then.
#pragma once

#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/binding/BaseBinderComponent.h"
#include "ui/binding/IViewModel.h"

namespace ui {

class UIBinderController : public engine::Behaviour {
    ENGINE_TYPE_NAME(UIBinderController)

public:
    // Appends the binder unless the list holds it already.
    void RegisterBinder(BaseBinderComponent* binder);
    void UnregisterBinder(BaseBinderComponent* binder);
    const std::vector<engine::Ref<BaseBinderComponent>>& RegisteredBinders() const {
        return registeredBinders_;
    }

    // The view model on its own object, fetched again while there is none.
    IViewModel* MyViewModel();

    // Authoring: registers, in hierarchy order, every binder on its own object and its active
    // descendants that belongs to its own view model; binders of nested views are left to the
    // controllers of those views.
    void CollectBinders();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<BaseBinderComponent>> registeredBinders_;
    engine::Ref<IViewModel> myViewModel_;
};

}  // namespace ui
