/*
 * Fills the info popup with one pet and forwards its close button to the action supplied with the
 * data; the popup does not hide itself.
 */
#include "meta/collection/PetCollectionListElementPopup.h"

#include "engine/base/Exceptions.h"

namespace meta {

void PetCollectionListElementPopup::Initialize(PetCollectionListElementData data) {
    if (data.PetToShow == nullptr) {
        throw engine::ArgumentNullException("PetToShow");
    }
    if (petCollectionWidget_) {
        petCollectionWidget_->TryUpdatePet(data.PetToShow);
    }
    infoKey_.SetValue(data.PetToShow->LocalizationInfoKey);
    // Replaced on every call, even by an empty function, so the action of an earlier pet cannot
    // run for this one.
    onHideClicked_ = std::move(data.OnHideClicked);
}

void PetCollectionListElementPopup::ClickHide() {
    if (onHideClicked_) {
        onHideClicked_();
    }
}

void PetCollectionListElementPopup::GatherObservableProperties() {
    AddObservableProperty("InfoKey", infoKey_);
}

void PetCollectionListElementPopup::GatherBindableMethods() {
    AddBindableMethod("ClickHide", [this] { ClickHide(); });
}

}  // namespace meta
