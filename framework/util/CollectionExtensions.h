// Small generic operations on lists and sequences: a random element, an in-place shuffle, the
// element at a clamped index, the element with the largest key and removal by predicate.
// A "list" is any sized random-access range (std::vector, std::array, std::deque); a "sequence" is
// any forward range. Randomness comes from the engine's shared generator unless the caller hands
// in a range function. Every access is bounds-checked: an index outside the list throws
// ArgumentOutOfRangeException instead of reading past the end.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

namespace framework {

// (min, max) -> an integer in [min, max), the contract of the engine's integer random range.
using RangeFunc = std::function<int(int, int)>;

template <class L>
concept RandomAccessList = std::ranges::random_access_range<L> && std::ranges::sized_range<L>;

template <class S>
concept Sequence = std::ranges::forward_range<S>;

class CollectionExtensions {
public:
    // The element at a random index in [0, Count). Throws on an empty list.
    template <RandomAccessList L>
    static std::ranges::range_value_t<L> GetRandom(const L& list) {
        return At(list, engine::Random::Range(0, Count(list)));
    }

    // A random element of any sequence: counts it, then walks to the drawn position.
    template <Sequence S>
    requires(!RandomAccessList<S>) static std::ranges::range_value_t<S> GetRandom(const S& sequence) {
        return ElementAt(sequence, engine::Random::Range(0, Count(sequence)));
    }

    // `randomizer` is asked for (0, Count - 1) when it includes its upper bound, else (0, Count).
    template <RandomAccessList L>
    static std::ranges::range_value_t<L> GetRandom(const L& list, const RangeFunc& randomizer,
                                                   bool maxIncluded) {
        const int count = Count(list);
        return At(list, maxIncluded ? randomizer(0, count - 1) : randomizer(0, count));
    }

    // Forward Fisher-Yates: position i takes an element drawn from [i, Count).
    template <RandomAccessList L>
    static void Shuffle(L& list, const RangeFunc& rangeFunc = {}) {
        for (int i = 0; i < Count(list); ++i) {
            const int count = Count(list);
            const int j = rangeFunc ? rangeFunc(i, count) : engine::Random::Range(i, count);
            auto& target = At(list, j);
            if (j != i) {
                std::ranges::swap(At(list, i), target);
            }
        }
    }

    // The element at `index` clamped into the sequence, or the default value when it is empty.
    template <Sequence S>
    static std::ranges::range_value_t<S> GetClampElementAt(const S& sequence, int index) {
        const int count = Count(sequence);
        if (count <= 0) {
            return std::ranges::range_value_t<S>{};
        }
        return ElementAt(sequence, std::clamp(index, 0, count - 1));
    }

    // The element with the largest key; ties keep the earlier one. Throws on an empty list.
    template <RandomAccessList L, class Selector>
    static std::ranges::range_value_t<L> MaxBy(const L& list, Selector&& selector) {
        std::size_t best = 0;
        float bestKey = static_cast<float>(std::invoke(selector, At(list, 0)));
        const int count = Count(list);
        for (int i = 1; i < count; ++i) {
            const float key = static_cast<float>(std::invoke(selector, list[i]));
            if (bestKey < key) {
                best = static_cast<std::size_t>(i);
                bestKey = key;
            }
        }
        return list[best];
    }

    // Removes one occurrence per matching element; the collection is not touched while the
    // predicate runs, so a throwing predicate leaves it unchanged.
    template <class C, class Predicate>
    static bool RemoveWhere(C& collection, Predicate&& predicate) {
        std::vector<std::ranges::range_value_t<C>> matches;
        for (const auto& element : collection) {
            if (std::invoke(predicate, element)) {
                matches.push_back(element);
            }
        }
        for (const auto& element : matches) {
            auto found = std::find(std::ranges::begin(collection), std::ranges::end(collection), element);
            if (found != std::ranges::end(collection)) {
                collection.erase(found);
            }
        }
        return !matches.empty();
    }

private:
    template <class S>
    static int Count(const S& sequence) {
        if constexpr (std::ranges::sized_range<S>) {
            return static_cast<int>(std::ranges::size(sequence));
        } else {
            return static_cast<int>(std::distance(std::ranges::begin(sequence), std::ranges::end(sequence)));
        }
    }

    [[noreturn]] static void ThrowIndex() {
        throw engine::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }

    template <RandomAccessList L>
    static decltype(auto) At(L& list, int index) {
        if (index < 0 || index >= Count(list)) {
            ThrowIndex();
        }
        return std::ranges::begin(list)[index];
    }

    template <Sequence S>
    static std::ranges::range_value_t<S> ElementAt(const S& sequence, int index) {
        if constexpr (RandomAccessList<S>) {
            return At(sequence, index);
        } else {
            if (index >= 0) {
                for (const auto& element : sequence) {
                    if (index-- == 0) {
                        return element;
                    }
                }
            }
            ThrowIndex();
        }
    }
};

}  // namespace framework
