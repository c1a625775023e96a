/*
 * Keeps one reactive count per booster kind and passes each use to the handler of that kind. The
 * handlers are fixed at construction, while stocks beyond the first two appear when AddBooster
 * meets a new kind. Counts change through AddBooster and RemoveBooster, which calculate in 64 bits
 * before narrowing the result. UseBooster settles the stock first and starts the handler last.
 */
#include "meta/boosters/BoostersService.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Exceptions.h"

namespace meta {

namespace {

// For example, 2,147,483,647 plus 1 arrives as 2,147,483,648 and is clamped back to 2,147,483,647.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string NameOf(BoosterId id) {
    return std::string(engine::EnumNames::ToString(id));
}

}  // namespace

BoostersService::BoostersService(std::vector<std::shared_ptr<IBoosterHandler>> handlers) {
    for (auto& handler : handlers) {
        if (handler == nullptr) {
            throw engine::ArgumentNullException("handlers");
        }
        const BoosterId id = handler->BoosterId();
        if (FindHandler(id) != nullptr) {
            throw engine::ArgumentException("Failed to register the booster handler '" + NameOf(id) +
                                            "': a handler of that kind is registered already");
        }
        registeredHandlers_.emplace_back(id, std::move(handler));
    }
    // These two exist from the start, so operator[] can hand out their counts before a save is
    // read; another kind throws there until it is added.
    boosters_.emplace_back(BoosterId::Magnifier, std::make_unique<Stock>(0));
    boosters_.emplace_back(BoosterId::Bone, std::make_unique<Stock>(0));
}

IBoosterHandler* BoostersService::FindHandler(BoosterId id) const {
    for (const auto& [kind, handler] : registeredHandlers_) {
        if (kind == id) {
            return handler.get();
        }
    }
    return nullptr;
}

// Each stock sits behind its own pointer, so references given out by operator[] stay valid when
// the vector grows.
BoostersService::Stock* BoostersService::FindStock(BoosterId id) const {
    for (const auto& [kind, stock] : boosters_) {
        if (kind == id) {
            return stock.get();
        }
    }
    return nullptr;
}

const engine::IReadOnlyReactiveProperty<std::int32_t>& BoostersService::operator[](BoosterId id) const {
    Stock* stock = FindStock(id);
    if (stock == nullptr) {
        throw engine::KeyNotFoundException("Failed to find the booster stock '" + NameOf(id) +
                                           "': none of it was ever added");
    }
    return *stock;
}

void BoostersService::AddBooster(BoosterId id, std::int32_t count) {
    Stock* stock = FindStock(id);
    if (stock == nullptr) {
        boosters_.emplace_back(id, std::make_unique<Stock>(0));
        stock = boosters_.back().second.get();
    }
    stock->SetValue(Saturate(static_cast<std::int64_t>(stock->Value()) + count));
}

void BoostersService::RemoveBooster(BoosterId id, std::int32_t count) {
    Stock* stock = FindStock(id);
    if (stock == nullptr) {
        return;
    }
    // Stops at zero: removing 5 from 2 gives -3, stored as 0. A negative count raises the stock,
    // so the upper limit matters here too.
    const std::int64_t left = static_cast<std::int64_t>(stock->Value()) - count;
    stock->SetValue(Saturate(std::max<std::int64_t>(left, 0)));
}

void BoostersService::Initialize(const BoosterCountMap& boostersCount) {
    for (const auto& entry : boostersCount) {
        AddBooster(entry.key, entry.value);
    }
    // Set after the loop, so observers of the flag find the counts already added.
    isInitialized_.SetValue(true);
}

engine::Task<> BoostersService::UseBooster(BoosterId boosterId, BoosterCost boosterCost) {
    IBoosterHandler* handler = FindHandler(boosterId);
    if (handler == nullptr) {
        return engine::Task<>::CompletedTask();
    }
    // Checked here because a busy handler would drop the use itself, but only after a booster had
    // been taken. With the Ads cost a stock of 0 becomes 1; with another cost nothing changes.
    if (handler->IsBusy() || !handler->CanUse()) {
        if (boosterCost == BoosterCost::Ads) {
            AddBooster(boosterId, 1);
        }
        return engine::Task<>::CompletedTask();
    }
    // Taken before the handler starts, so observers see the lower count while the use is still
    // running.
    if (!isBoostersInfinite_.Value()) {
        RemoveBooster(boosterId, 1);
    }
    return handler->UseBooster(boosterCost);
}

bool BoostersService::CanUseBooster(BoosterId boosterId) {
    IBoosterHandler* handler = FindHandler(boosterId);
    // Asks the handler alone: neither the count nor a running use is considered.
    return handler != nullptr && handler->CanUse();
}

BoosterCount BoostersService::EntryAt(std::size_t index) const {
    if (index >= boosters_.size()) {
        throw engine::ArgumentOutOfRangeException("index");
    }
    // The count is a snapshot. Indexes follow insertion order: Magnifier at 0, Bone at 1, then the
    // kinds added later.
    return {boosters_[index].first, boosters_[index].second->Value()};
}

}  // namespace meta
