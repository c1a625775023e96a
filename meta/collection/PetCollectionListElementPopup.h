// The info popup of an opened pet in the collection grid: the pet's card and its description.
// Its close button runs the action of its data (the grid hides it).
//
// Keys: "InfoKey" (observable); "ClickHide" (method).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reactive/ReactiveProperty.h"
#include "meta/collection/PetCollectionListElementData.h"
#include "meta/collection/PetCollectionWidget.h"
#include "ui/core/UIPopup.h"

namespace meta {

class PetCollectionListElementPopup : public ui::UIPopupT<PetCollectionListElementData> {
    ENGINE_TYPE_NAME(PetCollectionListElementPopup)
public:
    void Initialize(PetCollectionListElementData data) override;
    void ClickHide();
    const engine::ReactiveProperty<std::string>& InfoKey() const { return infoKey_; }
    PetCollectionWidget* Card() const { return petCollectionWidget_.Get(); }

    // Authoring.
    void SetCard(PetCollectionWidget* card) { petCollectionWidget_ = card; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    engine::Ref<PetCollectionWidget> petCollectionWidget_;
    engine::ReactiveProperty<std::string> infoKey_;
    std::function<void()> onHideClicked_;
};

}  // namespace meta
