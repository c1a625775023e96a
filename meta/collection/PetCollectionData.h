// What the pet card popup is shown with: the player's looped level, the next pet (whose span the
// bar shows) and the two hooks of the new-pet celebration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "meta/collection/PetItemData.h"

namespace meta {

struct PetCollectionData {
    std::int32_t TargetLoopedLevel = 0;
    std::shared_ptr<const PetItemData> TargetLoopedPetData;
    // Called when the new-pet celebration starts, and when it has hidden again.
    std::function<void()> OnShowComplete;
    std::function<void()> OnHideComplete;
};

}  // namespace meta
