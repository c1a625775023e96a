// A weighted deck: a fixed stack of cards in which each item appears in proportion to its weight,
// dealt one at a time and reshuffled when used up, so every full pass keeps the proportions exactly
// (up to rounding) where independent random picks would drift. Decks are usually made by
// `DeckBuilder`.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "framework/util/CollectionExtensions.h"

namespace framework {

class InvalidDeckSizeException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "InvalidDeckSizeException"; }
};

template <class T>
class Deck {
public:
    // Deals the given cards in their current order until the first Shuffle. Without a range
    // function shuffling uses the engine's random source.
    explicit Deck(std::vector<T> items, RangeFunc rangeFunc = {})
        : rangeFunc_(std::move(rangeFunc)), items_(std::move(items)) {}

    int CurrentIndex() const { return currentIndex_; }
    int DeckSize() const { return static_cast<int>(items_.size()); }
    int RemainingItems() const { return DeckSize() - currentIndex_; }
    const std::vector<T>& Items() const { return items_; }

    Deck& Shuffle() {
        CollectionExtensions::Shuffle(items_, rangeFunc_);
        currentIndex_ = 0;
        return *this;
    }

    // The reshuffle happens on the draw after the last card and mixes the whole deck.
    T DrawWithAutoShuffle() {
        if (currentIndex_ >= DeckSize()) {
            Shuffle();
        }
        if (currentIndex_ >= DeckSize()) {
            throw engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return items_[static_cast<std::size_t>(currentIndex_++)];
    }

    bool TryDraw(T& item) {
        if (currentIndex_ < DeckSize()) {
            item = items_[static_cast<std::size_t>(currentIndex_++)];
            return true;
        }
        item = T{};
        return false;
    }

    // Calls logAction(item, copies) for each distinct item, in the order it first appears.
    void LogDistribution(const std::function<void(const T&, int)>& logAction) const {
        std::vector<std::pair<const T*, int>> counts;
        for (const T& card : items_) {
            auto it =
                std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return *c.first == card; });
            if (it == counts.end()) {
                counts.emplace_back(&card, 1);
            } else {
                ++it->second;
            }
        }
        if (logAction) {
            for (const auto& [item, count] : counts) {
                logAction(*item, count);
            }
        }
    }

private:
    RangeFunc rangeFunc_;
    std::vector<T> items_;
    int currentIndex_ = 0;
};

}  // namespace framework
