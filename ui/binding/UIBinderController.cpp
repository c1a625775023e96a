/*
 * Keeps a list of binders without duplicates and drives them against the view model on the same
 * object: Awake binds them, OnDestroy unbinds them. CollectBinders fills the list by picking, from
 * the binders in this object's hierarchy, those that name its view model as their own. The entries
 * are Refs, so a binder that no longer exists reads as null and is skipped.
 */
#include "ui/binding/UIBinderController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "ui/binding/BaseViewModel.h"

namespace ui {

void UIBinderController::RegisterBinder(BaseBinderComponent* binder) {
    engine::Ref<BaseBinderComponent> ref(binder);
    // A binder listed twice would be bound twice by Awake.
    if (std::find(registeredBinders_.begin(), registeredBinders_.end(), ref) == registeredBinders_.end()) {
        registeredBinders_.push_back(ref);
    }
}

void UIBinderController::UnregisterBinder(BaseBinderComponent* binder) {
    std::erase(registeredBinders_, engine::Ref<BaseBinderComponent>(binder));
}

IViewModel* UIBinderController::MyViewModel() {
    if (!myViewModel_) {
        myViewModel_ = GetComponent<IViewModel>();
    }
    return myViewModel_.Get();
}

// Adds to the list and removes nothing, so earlier entries stay. Without a BaseViewModel on this
// object no binder is registered.
void UIBinderController::CollectBinders() {
    auto* own = GetComponent<BaseViewModel>();
    for (BaseBinderComponent* binder : GetComponentsInChildren<BaseBinderComponent>()) {
        if (own != nullptr && binder->ViewModel() == own) {
            RegisterBinder(binder);
        }
    }
}

void UIBinderController::Awake() {
    myViewModel_ = GetComponent<IViewModel>();
    IViewModel* viewModel = myViewModel_.Get();
    if (viewModel == nullptr) {
        return;
    }
    // A copy: a binder may leave the list while the list is bound.
    const std::vector<engine::Ref<BaseBinderComponent>> binders = registeredBinders_;
    for (const engine::Ref<BaseBinderComponent>& binder : binders) {
        if (BaseBinderComponent* alive = binder.Get()) {
            // One binder that fails leaves the others bound.
            try {
                alive->Bind(*viewModel);
            } catch (const std::exception& error) {
                engine::Log::Exception(error, alive->Name());
            }
        }
    }
}

void UIBinderController::OnDestroy() {
    IViewModel* viewModel = MyViewModel();
    if (viewModel == nullptr) {
        return;
    }
    // A copy for the same reason as in Awake: a binder that unregisters during Unbind erases from
    // the live list, which would invalidate the loop's iterators.
    const std::vector<engine::Ref<BaseBinderComponent>> binders = registeredBinders_;
    for (const engine::Ref<BaseBinderComponent>& binder : binders) {
        if (BaseBinderComponent* alive = binder.Get()) {
            alive->Unbind(*viewModel);
        }
    }
}

}  // namespace ui
