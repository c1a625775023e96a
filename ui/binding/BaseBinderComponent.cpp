/*
 * Finds a binder's view model, manages the life of its subscriptions and takes the binder off its
 * controller's list on destruction.
 */
#include "ui/binding/BaseBinderComponent.h"

#include <utility>

#include "ui/binding/UIBinderController.h"

namespace ui {

void BaseBinderComponent::AssignViewModelFromHierarchy() {
    viewModel_ = GetComponentInParent<BaseViewModel>(true);
}

engine::Disposable BaseBinderComponent::Keep(engine::Disposable subscription) {
    return subscription.AddTo(*this);
}

engine::Disposable BaseBinderComponent::Combine(std::vector<engine::Disposable> subscriptions) {
    // The closure owns the handles and disposes them in the order given.
    return engine::Disposable::Create([subscriptions = std::move(subscriptions)]() mutable {
        for (engine::Disposable& subscription : subscriptions) {
            subscription.Dispose();
        }
    });
}

void BaseBinderComponent::OnDestroy() {
    if (BaseViewModel* viewModel = viewModel_.Get()) {
        // The controller is looked up on the view model's own object; without either there is no
        // list to leave.
        if (auto* controller = viewModel->GetComponent<UIBinderController>()) {
            controller->UnregisterBinder(this);
        }
    }
}

}  // namespace ui
