// One cell of the collection grid: an opened pet with its icon and name, or a locked slot named
// "empty_dog_name". An opened pet's new-pet mark is read from its progress variable when the key
// exists; a tap on the opened, marked cell deletes the key. A tap on an opened cell runs the
// grid's reaction with the pet; a tap on a locked one only raises `onClickedFailed`. A refill with
// the same open state since `InitializeView` changes nothing. The grid's visibility notices are
// ignored.
//
// Keys: "IsOpened", "NameKey", "IsNotificationActive", "HaveIcon", "onClickedSuccessful",
// "onClickedFailed" (observables); "InvokeClick" (method).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/GridScrollView.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/variables/IProgressVariables.h"
#include "meta/collection/PetItemData.h"
#include "ui/binding/BaseViewModel.h"
#include "ui/binding/BindingValues.h"

namespace meta {

class PetCollectionListElement : public ui::BaseViewModel,
                                 public framework::IInjectableComponent,
                                 public engine::IGridScrollCell {
    ENGINE_TYPE_NAME(PetCollectionListElement)
public:
    static constexpr const char* EMPTY_NAME_KEY = "empty_dog_name";
    using OnClicked = std::function<void(const std::shared_ptr<const PetItemData>&)>;

    ENGINE_INJECT_CONSTRUCT(framework::IProgressVariables)
    void Construct(std::shared_ptr<framework::IProgressVariables> progressVariables);

    // Throws ArgumentException "PetData must not be null!" without a pet.
    void InitializeView(std::shared_ptr<const PetItemData> petData, OnClicked onClicked);
    void UpdateView(std::int32_t currentLevel);
    void InvokeClick();

    void OnBecameVisible(engine::GridSide) override {}
    void OnBecameInvisible(engine::GridSide) override {}

    const engine::ReactiveProperty<bool>& IsOpened() const { return isOpened_; }
    const engine::ReactiveProperty<std::string>& NameKey() const { return nameKey_; }
    const engine::ReactiveProperty<bool>& IsNotificationActive() const { return isNotificationActive_; }
    const engine::ReactiveProperty<ui::HaveIconValue>& HaveIcon() const { return haveIcon_; }
    engine::Subject<engine::Unit>& OnClickedSuccessful() { return onClickedSuccessful_; }
    engine::Subject<engine::Unit>& OnClickedFailed() { return onClickedFailed_; }
    const std::shared_ptr<const PetItemData>& PetData() const { return petData_; }
    bool IsInjected() const { return progressVariables_ != nullptr; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    engine::ReactiveProperty<ui::HaveIconValue> haveIcon_;
    engine::ReactiveProperty<bool> isOpened_{false};
    engine::ReactiveProperty<std::string> nameKey_;
    engine::ReactiveProperty<bool> isNotificationActive_{false};
    engine::Subject<engine::Unit> onClickedSuccessful_;
    engine::Subject<engine::Unit> onClickedFailed_;
    std::shared_ptr<framework::IProgressVariables> progressVariables_;
    std::shared_ptr<const PetItemData> petData_;
    bool isFirstUpdated_ = false;
    OnClicked onClicked_;
};

}  // namespace meta
