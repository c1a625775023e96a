// Collects weighted items and turns them into a `Deck` of a requested size. The builder keeps its
// items, so it can build any number of decks.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "framework/util/Deck.h"

namespace framework {

template <class T>
struct WeightedItem {
    T Item;
    int Weight = 0;
};

template <class T>
class DeckBuilder {
public:
    static DeckBuilder Create() { return DeckBuilder(); }

    // Accepts any item and weight; the same item added twice gets both shares.
    DeckBuilder& AddWeightedItem(T item, int weight) {
        weightedItems_.push_back(WeightedItem<T>{std::move(item), weight});
        return *this;
    }

    const std::vector<WeightedItem<T>>& WeightedItems() const { return weightedItems_; }

    // Each item gets weight / total * deckSize copies, computed in float and rounded half to even.
    // The counts are not corrected to add up to deckSize, so DeckSize may differ from it.
    Deck<T> Build(int deckSize, RangeFunc rangeFunc = {}) const {
        if (deckSize <= 0) {
            throw InvalidDeckSizeException("Deck size must be greater than zero.");
        }
        if (static_cast<std::size_t>(deckSize) < weightedItems_.size()) {
            throw InvalidDeckSizeException("Deck size must be greater than the number of weighted items.");
        }
        return Deck<T>(FillCards(deckSize), std::move(rangeFunc));
    }

private:
    DeckBuilder() = default;

    std::vector<T> FillCards(int deckSize) const {
        std::int64_t total = 0;
        for (const auto& weighted : weightedItems_) {
            total += weighted.Weight;
        }
        // A sum that is not positive or does not fit 32 bits has no meaningful share per item.
        if (total <= 0 || total > std::numeric_limits<std::int32_t>::max()) {
            return {};
        }
        std::vector<int> counts;
        counts.reserve(weightedItems_.size());
        for (const auto& weighted : weightedItems_) {
            const float share = static_cast<float>(weighted.Weight) / static_cast<float>(total) *
                                static_cast<float>(deckSize);
            const float rounded = std::nearbyint(share);
            // Negative weights can push a share beyond any deck that could be held.
            if (!(rounded < 2147483648.0f)) {
                return {};
            }
            counts.push_back(rounded > 0.0f ? static_cast<int>(rounded) : 0);
        }
        std::vector<T> cards;
        for (std::size_t i = 0; i < weightedItems_.size(); ++i) {
            cards.insert(cards.end(), static_cast<std::size_t>(counts[i]), weightedItems_[i].Item);
        }
        return cards;
    }

    std::vector<WeightedItem<T>> weightedItems_;
};

}  // namespace framework
