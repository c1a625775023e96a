// The player's booster stock and the dispatch of a use to the handler of its kind. The stock
// of each kind is a reactive int; it never goes below 0 and stays within the int32 range.
//
// A use is paid free in a level with infinite boosters, from the stock, or by a watched video.
// Iterating the service gives one (kind, count) pair per stock entry in the order the entries
// were made: Magnifier, Bone, then kinds in the order of their first `AddBooster`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "framework/save/OrderedDictionary.h"
#include "meta/records/BoosterCost.h"
#include "meta/records/BoosterId.h"

namespace meta {

using BoosterCountMap = framework::OrderedDictionary<BoosterId, std::int32_t>;

struct BoosterCount {
    BoosterId id;
    std::int32_t count;
    bool operator==(const BoosterCount&) const = default;
};

class IBoostersService {
public:
    ENGINE_TYPE_NAME(IBoostersService)
    virtual ~IBoostersService() = default;

    // The stock of one kind; a kind without entry is a `KeyNotFoundException`.
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& operator[](BoosterId id) const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsBoostersInfinite() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& Initialized() const = 0;
    virtual void AddBooster(BoosterId id, std::int32_t count) = 0;
    virtual void RemoveBooster(BoosterId id, std::int32_t count) = 0;
    // Adds each saved count to the stock in the map's order, then marks the stock initialized.
    virtual void Initialize(const BoosterCountMap& boostersCount) = 0;
    virtual engine::Task<> UseBooster(BoosterId boosterId, BoosterCost boosterCost) = 0;
    virtual void SetBoostersInfinity(bool isInfinite) = 0;
    virtual bool CanUseBooster(BoosterId boosterId) = 0;

    virtual std::size_t EntryCount() const = 0;
    virtual BoosterCount EntryAt(std::size_t index) const = 0;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = BoosterCount;
        using difference_type = std::ptrdiff_t;
        using reference = BoosterCount;
        using pointer = void;

        Iterator(const IBoostersService* owner, std::size_t index) : owner_(owner), index_(index) {}
        BoosterCount operator*() const { return owner_->EntryAt(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const IBoostersService* owner_;
        std::size_t index_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, EntryCount()); }
};

}  // namespace meta
