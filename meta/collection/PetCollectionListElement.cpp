/*
 * Fills one reusable grid cell with a pet and reacts to taps on it. InitializeView only stores the
 * pet and the reaction; the bound properties change in UpdateView, so the two are called in that
 * order for each new pet. UpdateView derives the open state from the level, and InvokeClick relies
 * on that state instead of checking the level again.
 */
#include "meta/collection/PetCollectionListElement.h"

#include "engine/base/Exceptions.h"

namespace meta {

void PetCollectionListElement::Construct(std::shared_ptr<framework::IProgressVariables> progressVariables) {
    if (progressVariables == nullptr) {
        throw engine::ArgumentNullException("progressVariables");
    }
    progressVariables_ = std::move(progressVariables);
}

void PetCollectionListElement::InitializeView(std::shared_ptr<const PetItemData> petData,
                                              OnClicked onClicked) {
    if (petData == nullptr) {
        throw engine::ArgumentException("PetData must not be null!", "petData");
    }
    petData_ = std::move(petData);
    onClicked_ = std::move(onClicked);
    // Forces the next UpdateView to fill the cell even if the new pet has the same open state as
    // the one before it.
    isFirstUpdated_ = false;
}

void PetCollectionListElement::UpdateView(std::int32_t currentLevel) {
    if (petData_ == nullptr) {
        return;
    }
    // Reaching the level is enough: a pet with RequireLevel 7 is locked at 6 and open at 7.
    const bool opened = currentLevel >= petData_->RequireLevel;
    // Without the isFirstUpdated_ test, a reused cell going from one open pet to another would
    // keep the old name and icon.
    if (isFirstUpdated_ && isOpened_.Value() == opened) {
        return;
    }
    isOpened_.SetValue(opened);
    if (opened) {
        nameKey_.SetValue(petData_->LocalizationNameKey);
        haveIcon_.SetValue(petData_->PetIcon());
        const std::string key = petData_->IsNotificationActiveKey();
        if (progressVariables_ != nullptr && progressVariables_->ContainsBool(key)) {
            isNotificationActive_.SetValue(progressVariables_->GetBool(key, false));
        }
    } else {
        // The icon of the pet that used this cell stays; the locked look covers it.
        nameKey_.SetValue(EMPTY_NAME_KEY);
    }
    isFirstUpdated_ = true;
}

void PetCollectionListElement::InvokeClick() {
    if (petData_ == nullptr) {
        return;
    }
    // The mark is cleared before the events below, so the reaction to the tap already finds the
    // key deleted.
    if (isOpened_.Value() && isNotificationActive_.Value()) {
        if (progressVariables_ != nullptr) {
            progressVariables_->DeleteBool(petData_->IsNotificationActiveKey());
        }
        isNotificationActive_.SetValue(false);
    }
    if (isOpened_.Value()) {
        onClickedSuccessful_.OnNext();
        if (onClicked_) {
            onClicked_(petData_);
        }
    } else {
        onClickedFailed_.OnNext();
    }
}

void PetCollectionListElement::GatherObservableProperties() {
    AddObservableProperty("IsOpened", isOpened_);
    AddObservableProperty("NameKey", nameKey_);
    AddObservableProperty("IsNotificationActive", isNotificationActive_);
    AddObservableProperty("HaveIcon", haveIcon_);
    AddObservableProperty("onClickedSuccessful", onClickedSuccessful_);
    AddObservableProperty("onClickedFailed", onClickedFailed_);
}

void PetCollectionListElement::GatherBindableMethods() {
    AddBindableMethod("InvokeClick", [this] { InvokeClick(); });
}

}  // namespace meta
