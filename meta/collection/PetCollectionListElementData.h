// The pet info popup's data: the pet and what its close button runs.
#pragma once

#include <functional>
#include <memory>

#include "meta/collection/PetItemData.h"

namespace meta {

struct PetCollectionListElementData {
    std::shared_ptr<const PetItemData> PetToShow;
    std::function<void()> OnHideClicked;
};

}  // namespace meta
