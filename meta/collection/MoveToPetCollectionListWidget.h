// The lobby's collection button on the next-level popup: opens the collection grid and carries a
// mark while a new pet has not been looked at. The mark is the progress variable
// "IsMoveToPetCollectionNotificationActive", read once when the button is injected; opening the
// grid stores it as false. After a win that opened a pet, `PlayCollectNewPetAnimation` marks the
// button and the pet's cell, shows the pet's icon and plays the two animations.
//
// Keys: "IsNotificationActive", "PetIcon" (observables); "ShowPetCollectionListPopup" (method).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/variables/IProgressVariables.h"
#include "meta/collection/PetItemData.h"
#include "ui/animation/UIAnimation.h"
#include "ui/binding/BindingValues.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIWidget.h"

namespace meta {

class MoveToPetCollectionListWidget : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(MoveToPetCollectionListWidget)
public:
    static constexpr const char* IS_MOVE_TO_PET_COLLECTION_NOTIFICATION_ACTIVE_KEY =
        "IsMoveToPetCollectionNotificationActive";
    static constexpr float NOTIFICATION_DELAY = 0.1f;

    ENGINE_INJECT_CONSTRUCT(ui::IUIManager, framework::IProgressVariables)
    void Construct(std::shared_ptr<ui::IUIManager> uiManager,
                   std::shared_ptr<framework::IProgressVariables> variables);

    void ShowPetCollectionListPopup();
    void SetNotification(bool active);
    engine::Task<> PlayCollectNewPetAnimation(std::shared_ptr<const PetItemData> collectedPetData);

    const engine::ReactiveProperty<bool>& IsNotificationActive() const { return isNotificationActive_; }
    const engine::ReactiveProperty<ui::HaveIconValue>& PetIcon() const { return petIcon_; }

    // Authoring.
    void SetAnimations(ui::UIAnimation* newPetAccepted, ui::UIAnimation* notification) {
        newPetAcceptedAnimation_ = newPetAccepted;
        notificationAnimation_ = notification;
    }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> PlayCollectNewPet(engine::Ref<MoveToPetCollectionListWidget> self,
                                            engine::CancellationToken token);

    engine::ReactiveProperty<ui::HaveIconValue> petIcon_;
    engine::Ref<ui::UIAnimation> newPetAcceptedAnimation_;
    engine::Ref<ui::UIAnimation> notificationAnimation_;
    engine::ReactiveProperty<bool> isNotificationActive_{false};
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<framework::IProgressVariables> progressVariables_;
};

}  // namespace meta
