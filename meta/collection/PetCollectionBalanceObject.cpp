/*
 * Turns the authored pet list into shared, read-only pets and answers lookups by index. Loading
 * runs in two steps: from_json only fills petItemsData, then OnAfterLoad checks it and builds
 * pets_, which the lookups read. Until OnAfterLoad has succeeded once, operator[] throws for any
 * index.
 */
#include "meta/collection/PetCollectionBalanceObject.h"

#include <fmt/format.h>

#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/base/JsonFields.h"

namespace meta {

const PetCollectionBalanceObject::PetPointer& PetCollectionBalanceObject::operator[](
    std::int32_t index) const {
    if (index < 0) {
        throw engine::ArgumentOutOfRangeException("index",
                                                  fmt::format("A pet index is not negative, got {}", index));
    }
    // This check must precede the modulo below, which would divide by zero for an empty list.
    if (pets_.empty()) {
        throw engine::IndexOutOfRangeException(
            fmt::format("Failed to get pet {} of '{}': the collection holds no pets", index, Name()));
    }
    return pets_[static_cast<std::size_t>(index % Count())];
}

void PetCollectionBalanceObject::OnAfterLoad() {
    if (petItemsData.empty()) {
        throw engine::FormatException(
            fmt::format("Failed to load '{}': it must hold at least one pet", Name()));
    }
    for (std::size_t i = 1; i < petItemsData.size(); ++i) {
        // Equal levels fail too, so the span between two neighbours is at least 1.
        if (petItemsData[i].RequireLevel <= petItemsData[i - 1].RequireLevel) {
            throw engine::FormatException(fmt::format(
                "Failed to load '{}': the pets' RequireLevel must strictly ascend, pet {} has {} after {}",
                Name(), i, petItemsData[i].RequireLevel, petItemsData[i - 1].RequireLevel));
        }
    }
    const std::size_t count = petItemsData.size();
    std::vector<PetPointer> pets;
    pets.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto pet = std::make_shared<PetItemData>(petItemsData[i]);
        const std::int32_t level = pet->RequireLevel;
        pet->Index = static_cast<std::int32_t>(i);
        pet->ToPreviousLevel = i == 0 ? level : level - petItemsData[i - 1].RequireLevel;
        // The last pet's next span wraps to the first pet. With levels 3, 7 and 12 the spans to
        // the previous are 3, 4, 5 and the spans to the next are 4, 5, 3.
        pet->ToNextLevel =
            i + 1 == count ? petItemsData.front().RequireLevel : petItemsData[i + 1].RequireLevel - level;
        pets.push_back(std::move(pet));
    }
    // Assigned only once every pet is built, so a list that fails a check leaves the former pets
    // in place.
    pets_ = std::move(pets);
}

void PetCollectionBalanceObject::RegisterContentType() {
    engine::ContentTypes::RegisterData<PetCollectionBalanceObject>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, PetCollectionBalanceObject& collection) {
    engine::ReadField(json, "petItemsData", collection.petItemsData);
}

}  // namespace meta
