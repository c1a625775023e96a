/*
 * Fills a pet from its JSON object through the `from_json` overload that the JSON library looks up
 * in the pet's namespace.
 */
#include "meta/collection/PetItemData.h"

#include "engine/base/JsonFields.h"

namespace meta {

namespace {

// An absent key keeps the icon the pet has, which for a new pet is its default config and not
// null.
void ReadIcon(const nlohmann::json& json, const char* name, std::shared_ptr<const ui::HaveIconConfig>& icon) {
    if (auto found = json.find(name); found != json.end()) {
        icon = std::make_shared<const ui::HaveIconConfig>(found->get<ui::HaveIconConfig>());
    }
}

}  // namespace

void from_json(const nlohmann::json& json, PetItemData& pet) {
    engine::ReadField(json, "RequireLevel", pet.RequireLevel);
    ReadIcon(json, "petIcon", pet.petIcon);
    ReadIcon(json, "backgroundIcon", pet.backgroundIcon);
    engine::ReadField(json, "LocalizationNameKey", pet.LocalizationNameKey);
    engine::ReadField(json, "LocalizationInfoKey", pet.LocalizationInfoKey);
    engine::ReadField(json, "rarity", pet.rarity);
}

}  // namespace meta
