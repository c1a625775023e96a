#include "ui/components/HaveRarityBinder.h"

namespace ui {

void HaveRarityBinder::OnAfterLoad() {
    PropertyBinder<HaveRarityValue>::OnAfterLoad();
    rarityColorMap_.clear();
    for (const RaritySprite& entry : raritySprites_) {
        rarityColorMap_[static_cast<std::uint8_t>(entry.Rarity)] = entry.Color;
    }
}

engine::Disposable HaveRarityBinder::InternalBindProperty(
    const engine::IObservable<HaveRarityValue>& observable) {
    return observable.Subscribe([this](const HaveRarityValue& value) {
        if (value != nullptr) {
            Apply(*value);
        }
    });
}

void HaveRarityBinder::Apply(const IHaveRarity& value) {
    haveRarityImage_->SetColor(rarityColorMap_.at(static_cast<std::uint8_t>(value.Rarity())));
}

}  // namespace ui
