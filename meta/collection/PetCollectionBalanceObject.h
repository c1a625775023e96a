// The pet collection as authored: a balance object ("PetCollectionBalanceObject") listing the pets
// in ascending order of the level that opens them. When it loads it checks that order, which every
// answer of the collection relies on, and gives each pet its position and the spans to its
// neighbours; the pets are then shared, read-only objects that views may compare by identity.
//
// JSON: {"petItemsData": [<pet>, ...]} (see PetItemData.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/TypeName.h"
#include "framework/balance/BalanceObjectAsset.h"
#include "meta/collection/PetItemData.h"

namespace meta {

class PetCollectionBalanceObject : public framework::BalanceObjectAsset {
    ENGINE_TYPE_NAME(PetCollectionBalanceObject)
public:
    static constexpr const char* CONTENT_TYPE = "PetCollectionBalanceObject";
    using PetPointer = std::shared_ptr<const PetItemData>;

    std::int32_t Count() const { return static_cast<std::int32_t>(pets_.size()); }
    // The pet at `index` modulo `Count`: index `Count` is the first pet again. A negative index is
    // an ArgumentOutOfRangeException, an empty collection an IndexOutOfRangeException.
    const PetPointer& operator[](std::int32_t index) const;
    // The level of the last pet: the length of one way through the list.
    std::int32_t LoopLevelCount() const { return pets_.empty() ? 0 : pets_.back()->RequireLevel; }

    const std::vector<PetPointer>& Pets() const { return pets_; }
    std::vector<PetPointer>::const_iterator begin() const { return pets_.begin(); }
    std::vector<PetPointer>::const_iterator end() const { return pets_.end(); }

    // Checks the authored list and builds the shared pets from it: FormatException, naming the
    // object and the rule, for a list without pets or with levels that do not strictly ascend.
    void OnAfterLoad() override;

    // Lets the asset system read assets of the type "PetCollectionBalanceObject".
    static void RegisterContentType();

    // The authored list; `OnAfterLoad` turns it into the pets.
    std::vector<PetItemData> petItemsData;

private:
    std::vector<PetPointer> pets_;
};

void from_json(const nlohmann::json& json, PetCollectionBalanceObject& collection);

}  // namespace meta
