// The pet collection for the rest of the game: whether a pet opens at exactly this level, how many
// pets are open, and which pets lie before and after the player on the looped way through the
// list. Levels are regular level indexes. Enumerating the service gives the pets in list order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/TypeName.h"
#include "meta/collection/PetItemData.h"

namespace meta {

// The pets around a level on the looped way; either may be none.
struct PreviousNextPet {
    std::shared_ptr<const PetItemData> previous;
    std::shared_ptr<const PetItemData> next;
};

class ICollectionService {
    ENGINE_TYPE_NAME(ICollectionService)
public:
    using PetPointer = std::shared_ptr<const PetItemData>;

    virtual ~ICollectionService() = default;

    // The pet at `index` modulo `Count` (wraps past the end).
    virtual const PetPointer& operator[](std::int32_t index) const = 0;
    virtual std::int32_t Count() const = 0;
    // True when a pet opens at exactly `level`; no looping, so pets open on the first pass only.
    virtual bool HasPetAt(std::int32_t level) const = 0;
    // The pets before and after the looped level (`level` modulo the last pet's level), which is
    // handed back through `loopedLevel`; (last pet, none) past every pet.
    virtual PreviousNextPet GetPreviousNextPet(std::int32_t level, std::int32_t& loopedLevel) const = 0;
    // The pets whose level is at most `level`; no looping.
    virtual std::int32_t GetOpenedPetCountAt(std::int32_t level) const = 0;

    virtual const std::vector<PetPointer>& Pets() const = 0;
    std::vector<PetPointer>::const_iterator begin() const { return Pets().begin(); }
    std::vector<PetPointer>::const_iterator end() const { return Pets().end(); }
};

}  // namespace meta
