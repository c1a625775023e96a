// One pet of the collection, as authored in the collection's balance object: the regular level at
// which it opens, its icons, its text keys and its rarity. The position and the spans to its
// neighbours are derived when the collection loads. A pet hands itself to rarity views.
//
// JSON: {"RequireLevel": 5, "petIcon": {"smallIcon": ..., "largeIcon": ...}, "backgroundIcon": {...},
// "LocalizationNameKey": "pet_01_name", "LocalizationInfoKey": "pet_01_info", "rarity": "Rare"}.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "ui/components/HaveIconConfig.h"
#include "ui/components/IHaveIcon.h"
#include "ui/components/IHaveRarity.h"
#include "ui/components/Rarity.h"

namespace meta {

class PetItemData : public ui::IHaveRarity {
    ENGINE_TYPE_NAME(PetItemData)
public:
    // The progress-variable key of the pet's new-pet mark is this prefix and the name key.
    static constexpr const char* IS_MOVE_TO_PET_COLLECTION_NOTIFICATION_ACTIVE_KEY_FORMAT =
        "IsPetCollectionElementNotificationActive_{0}";
    static constexpr const char* NOTIFICATION_ACTIVE_KEY_PREFIX = "IsPetCollectionElementNotificationActive_";

    std::shared_ptr<const ui::IHaveIcon> PetIcon() const { return petIcon; }
    std::shared_ptr<const ui::IHaveIcon> BackgroundIcon() const { return backgroundIcon; }
    ui::Rarity Rarity() const override { return rarity; }
    std::string IsNotificationActiveKey() const {
        return NOTIFICATION_ACTIVE_KEY_PREFIX + LocalizationNameKey;
    }

    // Derived when the collection loads.
    std::int32_t Index = 0;
    std::int32_t ToPreviousLevel = 0;
    std::int32_t ToNextLevel = 0;

    // Authored.
    std::int32_t RequireLevel = 0;
    std::shared_ptr<const ui::HaveIconConfig> petIcon = std::make_shared<const ui::HaveIconConfig>();
    std::shared_ptr<const ui::HaveIconConfig> backgroundIcon = std::make_shared<const ui::HaveIconConfig>();
    std::string LocalizationNameKey;
    std::string LocalizationInfoKey;
    ui::Rarity rarity = ui::Rarity::Common;
};

// Reads the authored fields; the derived ones are the collection's to set.
void from_json(const nlohmann::json& json, PetItemData& pet);

}  // namespace meta
