/*
 * Drives a button that opens the pet grid and announces a newly won pet. The mark is held twice:
 * in a reactive property the view binds to and in a stored progress variable, and SetNotification
 * writes both. The announcement stores its flags first and turns the visible mark on only after
 * the first animation and a short delay. Construct has to run first, because the announcement
 * throws without the injected variables.
 */
#include "meta/collection/MoveToPetCollectionListWidget.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "meta/collection/PetCollectionListPopup.h"

namespace meta {

void MoveToPetCollectionListWidget::Construct(std::shared_ptr<ui::IUIManager> uiManager,
                                              std::shared_ptr<framework::IProgressVariables> variables) {
    if (uiManager == nullptr || variables == nullptr) {
        throw engine::ArgumentNullException(uiManager == nullptr ? "uiManager" : "variables");
    }
    uiManager_ = std::move(uiManager);
    progressVariables_ = std::move(variables);
    isNotificationActive_.SetValue(
        progressVariables_->GetBool(IS_MOVE_TO_PET_COLLECTION_NOTIFICATION_ACTIVE_KEY, false));
}

void MoveToPetCollectionListWidget::ShowPetCollectionListPopup() {
    if (uiManager_ == nullptr) {
        return;
    }
    // The popup task is not awaited, so the mark is cleared at once, without waiting for the grid
    // to appear.
    uiManager_->ShowPopupAsync<PetCollectionListPopup>().Forget();
    SetNotification(false);
}

void MoveToPetCollectionListWidget::SetNotification(bool active) {
    isNotificationActive_.SetValue(active);
    if (progressVariables_ != nullptr) {
        progressVariables_->SetBool(IS_MOVE_TO_PET_COLLECTION_NOTIFICATION_ACTIVE_KEY, active);
    }
}

engine::Task<> MoveToPetCollectionListWidget::PlayCollectNewPetAnimation(
    std::shared_ptr<const PetItemData> collectedPetData) {
    if (collectedPetData == nullptr) {
        throw engine::ArgumentNullException("collectedPetData");
    }
    if (progressVariables_ == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to mark the new pet: the collection button was not injected");
    }
    // Both flags are stored before any animation starts, so an interrupted celebration still
    // leaves the button and the pet's cell marked. isNotificationActive_ is not touched here: a
    // mark that is off stays off until the coroutine turns it on.
    progressVariables_->SetBool(IS_MOVE_TO_PET_COLLECTION_NOTIFICATION_ACTIVE_KEY, true);
    progressVariables_->SetBool(collectedPetData->IsNotificationActiveKey(), true);
    petIcon_.SetValue(collectedPetData->PetIcon());
    return PlayCollectNewPet(engine::Ref<MoveToPetCollectionListWidget>(this), DestroyCancellationToken());
}

engine::Task<> MoveToPetCollectionListWidget::PlayCollectNewPet(
    engine::Ref<MoveToPetCollectionListWidget> self, engine::CancellationToken token) {
    if (self->newPetAcceptedAnimation_) {
        co_await self->newPetAcceptedAnimation_->PlayAsync();
    }
    // The token ends this wait early when it is cancelled, and then the visible mark is not set.
    co_await engine::Delay(NOTIFICATION_DELAY, token);
    self->SetNotification(true);
    if (self->notificationAnimation_) {
        co_await self->notificationAnimation_->PlayAsync();
    }
}

void MoveToPetCollectionListWidget::GatherObservableProperties() {
    AddObservableProperty("IsNotificationActive", isNotificationActive_);
    AddObservableProperty("PetIcon", petIcon_);
}

void MoveToPetCollectionListWidget::GatherBindableMethods() {
    AddBindableMethod("ShowPetCollectionListPopup", [this] { ShowPetCollectionListPopup(); });
}

}  // namespace meta
