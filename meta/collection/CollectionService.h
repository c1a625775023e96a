// The pet collection over the balance object "PetCollectionBalanceObject", fetched once when the
// service is made; it keeps no state of its own. Every remainder keeps the sign of the level, and
// a remainder by 0 (a collection whose last pet opens at level 0) leaves the level as it is. The
// loaded list strictly ascends, so every answer is a binary search. Without the balance object the
// collection is empty (and that is logged once).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/balance/IBalance.h"
#include "meta/collection/ICollectionService.h"
#include "meta/collection/PetCollectionBalanceObject.h"

namespace meta {

class CollectionService : public ICollectionService {
    ENGINE_TYPE_NAME(CollectionService)
public:
    static constexpr const char* BALANCE_ID = "PetCollectionBalanceObject";

    using Inject = engine::Inject<framework::IBalance>;
    using Interfaces = engine::Interfaces<ICollectionService>;

    explicit CollectionService(std::shared_ptr<framework::IBalance> balance);
    explicit CollectionService(std::shared_ptr<const PetCollectionBalanceObject> collection);

    const PetPointer& operator[](std::int32_t index) const override;
    std::int32_t Count() const override;
    bool HasPetAt(std::int32_t level) const override;
    PreviousNextPet GetPreviousNextPet(std::int32_t level, std::int32_t& loopedLevel) const override;
    std::int32_t GetOpenedPetCountAt(std::int32_t level) const override;
    const std::vector<PetPointer>& Pets() const override;

    // The remainder with the dividend's sign; `dividend` itself for a divisor of 0.
    static std::int32_t Modulo(std::int32_t dividend, std::int32_t divisor);

private:
    std::shared_ptr<const PetCollectionBalanceObject> petCollectionBalanceObject_;
};

}  // namespace meta
