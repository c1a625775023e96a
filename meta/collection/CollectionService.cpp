/*
 * Answers questions about levels with one upper-bound search over the pets' opening levels, which
 * holds only while the list ascends. The queries read the list through `Pets`, which gives a
 * shared empty list when the balance object is absent, so they need no null check; the index
 * operator alone tests for it and throws.
 */
#include "meta/collection/CollectionService.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace meta {

namespace {

// The static keeps the returned reference valid after the call.
const std::vector<ICollectionService::PetPointer>& NoPets() {
    static const std::vector<ICollectionService::PetPointer> none;
    return none;
}

// The first pet whose level is above `level`.
std::vector<ICollectionService::PetPointer>::const_iterator FirstAbove(
    const std::vector<ICollectionService::PetPointer>& pets, std::int32_t level) {
    return std::upper_bound(pets.begin(), pets.end(), level,
                            [](std::int32_t value, const auto& pet) { return value < pet->RequireLevel; });
}

}  // namespace

// A null balance is passed on as a null collection, so both cases end in the one log below.
CollectionService::CollectionService(std::shared_ptr<framework::IBalance> balance)
    : CollectionService(balance == nullptr ? nullptr : balance->Get<PetCollectionBalanceObject>(BALANCE_ID)) {
}

CollectionService::CollectionService(std::shared_ptr<const PetCollectionBalanceObject> collection)
    : petCollectionBalanceObject_(std::move(collection)) {
    if (petCollectionBalanceObject_ == nullptr) {
        engine::Log::Error(
            fmt::format("Failed to find balance object '{}': the pet collection is empty", BALANCE_ID));
    }
}

const ICollectionService::PetPointer& CollectionService::operator[](std::int32_t index) const {
    if (petCollectionBalanceObject_ == nullptr) {
        throw engine::IndexOutOfRangeException(
            fmt::format("Failed to get pet {}: the pet collection is not loaded", index));
    }
    return (*petCollectionBalanceObject_)[index];
}

std::int32_t CollectionService::Count() const {
    return static_cast<std::int32_t>(Pets().size());
}

bool CollectionService::HasPetAt(std::int32_t level) const {
    const auto& pets = Pets();
    // With pets at 5, 10 and 20, level 10 finds the pet at 20; the one before it opens at 10, so
    // the answer is true.
    auto above = FirstAbove(pets, level);
    return above != pets.begin() && (*std::prev(above))->RequireLevel == level;
}

PreviousNextPet CollectionService::GetPreviousNextPet(std::int32_t level, std::int32_t& loopedLevel) const {
    const auto& pets = Pets();
    const std::int32_t loopLength = pets.empty() ? 0 : pets.back()->RequireLevel;
    // With pets at 5, 10 and 20, level 27 loops to 7 and gives (5, 10); level 20 loops to 0 and
    // gives (none, 5).
    loopedLevel = Modulo(level, loopLength);
    auto next = FirstAbove(pets, loopedLevel);
    if (next == pets.end()) {
        return {pets.empty() ? nullptr : pets.back(), nullptr};
    }
    return {next == pets.begin() ? nullptr : *std::prev(next), *next};
}

std::int32_t CollectionService::GetOpenedPetCountAt(std::int32_t level) const {
    const auto& pets = Pets();
    return static_cast<std::int32_t>(FirstAbove(pets, level) - pets.begin());
}

const std::vector<ICollectionService::PetPointer>& CollectionService::Pets() const {
    return petCollectionBalanceObject_ == nullptr ? NoPets() : petCollectionBalanceObject_->Pets();
}

std::int32_t CollectionService::Modulo(std::int32_t dividend, std::int32_t divisor) {
    // An empty collection passes 0 here, and integer division by 0 is undefined.
    if (divisor == 0) {
        return dividend;
    }
    // INT32_MIN % -1 overflows; its remainder is 0.
    if (divisor == -1) {
        return 0;
    }
    return dividend % divisor;
}

}  // namespace meta
