// The collection the view tests use: pets opening at the given regular levels, named
// "pet_<level>_name" with "pet_<level>_info" descriptions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/collection/CollectionService.h"
#include "meta/collection/PetCollectionBalanceObject.h"

namespace meta::testing {

inline std::shared_ptr<CollectionService> PetsAt(const std::vector<std::int32_t>& levels) {
    auto collection = std::make_shared<PetCollectionBalanceObject>();
    collection->SetName(CollectionService::BALANCE_ID);
    for (std::int32_t level : levels) {
        PetItemData pet;
        pet.RequireLevel = level;
        pet.LocalizationNameKey = "pet_" + std::to_string(level) + "_name";
        pet.LocalizationInfoKey = "pet_" + std::to_string(level) + "_info";
        collection->petItemsData.push_back(pet);
    }
    collection->OnAfterLoad();
    return std::make_shared<CollectionService>(std::shared_ptr<const PetCollectionBalanceObject>(collection));
}

}  // namespace meta::testing
