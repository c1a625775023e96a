/*
 * Colours an image by looking up each record's rarity in a map. OnAfterLoad builds that map from
 * the authored entries and Apply reads it for each record that is not null.
 */
#include "ui/components/HaveRarityBinder.h"

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"

namespace ui {

void HaveRarityBinder::OnAfterLoad() {
    PropertyBinder<HaveRarityValue>::OnAfterLoad();
    // Cleared so that entries dropped since an earlier load do not linger.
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
    const ui::Rarity rarity = value.Rarity();
    // Uses find because operator[] would insert a default colour and hide the missing entry.
    auto it = rarityColorMap_.find(static_cast<std::uint8_t>(rarity));
    if (it == rarityColorMap_.end()) {
        engine::Log::Error("Failed to colour the rarity '" + engine::EnumNames::ToString(rarity) +
                               "': it has no entry in the rarity sprites",
                           Name());
        return;
    }
    haveRarityImage_->SetColor(it->second);
}

}  // namespace ui
