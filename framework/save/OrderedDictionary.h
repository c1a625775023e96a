// A hash dictionary whose enumeration order is the order of its entry slots: entries live in one
// vector, a bucket array of chains indexes them, and removed slots go onto a free list that the
// next insertion reuses first (newest freed slot first). Saved records copy and write their
// dictionaries in this order, so the order a file gets is stable from run to run and does not
// depend on hashing; `OrderedSet` is the same structure without values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"

namespace framework {

// Combines a slot vector, which fixes the enumeration order, with hash chains threaded through it
// for lookup. Lookups go through FindSlot; additions go through Insert, which reuses a freed slot
// or appends one, calling Rehash first when the buckets would be outnumbered. Chains and the free
// list are linked by slot index rather than by pointer, so they survive reallocation and copying.
// References and pointers to entries do not survive reallocation: adding a key or reserving
// capacity may invalidate them.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedDictionary {
    struct Slot {
        K key{};
        V value{};
        // Kept so that Rehash need not hash keys again and lookups can skip most unequal keys
        // without calling `eq_`.
        std::size_t hash = 0;
        // Next slot of the same bucket chain; for a free slot, the next free slot.
        int next = -1;
        // Tells live slots from freed ones, since `next` is in use in both states.
        bool used = false;
    };

public:
    using key_type = K;
    using mapped_type = V;

    // A pair of references made on the fly, so assigning to `value` changes the stored entry even
    // through a copy of the Entry. The key is const because changing it would leave the slot in
    // the wrong chain.
    struct Entry {
        const K& key;
        V& value;
    };
    struct ConstEntry {
        const K& key;
        const V& value;
    };

    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const OrderedDictionary, OrderedDictionary>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::conditional_t<Const, ConstEntry, Entry>;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;
        using pointer = void;

        Iterator() = default;
        // Skipping at once puts begin() on the first live slot, or on end() when every slot is
        // free.
        Iterator(Owner* owner, std::size_t index) : owner_(owner), index_(index) { Skip(); }
        reference operator*() const {
            auto& slot = owner_->slots_[index_];
            return {slot.key, slot.value};
        }
        Iterator& operator++() {
            ++index_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        // Compares positions only, so both iterators must belong to the same dictionary.
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        // Keeps the iterator on a live slot or at the end. Positions are indices, so removing the
        // current entry in a loop does not stop the iterator from advancing.
        void Skip() {
            while (index_ < owner_->slots_.size() && !owner_->slots_[index_].used) {
                ++index_;
            }
        }
        Owner* owner_ = nullptr;
        std::size_t index_ = 0;
    };

    OrderedDictionary() = default;
    // A key repeated in the list throws, because each pair goes through Add.
    OrderedDictionary(std::initializer_list<std::pair<K, V>> items) {
        for (const auto& [key, value] : items) {
            Add(key, value);
        }
    }

    std::size_t size() const { return slots_.size() - freeCount_; }
    bool empty() const { return size() == 0; }

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, slots_.size()}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, slots_.size()}; }

    // Capacity hint; never shrinks.
    void Reserve(std::size_t capacity) {
        slots_.reserve(capacity);
        if (capacity > buckets_.size()) {
            Rehash(capacity);
        }
    }

    bool ContainsKey(const K& key) const { return FindSlot(key, hasher_(key)) >= 0; }

    V* Find(const K& key) {
        int index = FindSlot(key, hasher_(key));
        return index < 0 ? nullptr : &slots_[index].value;
    }
    const V* Find(const K& key) const {
        int index = FindSlot(key, hasher_(key));
        return index < 0 ? nullptr : &slots_[index].value;
    }

    // On a miss `value` is left untouched; on a hit it receives a copy.
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found != nullptr) {
            value = *found;
        }
        return found != nullptr;
    }

    const V& At(const K& key) const {
        const V* found = Find(key);
        if (found == nullptr) {
            throw engine::KeyNotFoundException();
        }
        return *found;
    }
    // Casting const away is legal here because this overload is only reached on a non-const
    // dictionary.
    V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }

    // Inserts or replaces; a replaced entry keeps its position.
    V& Set(const K& key, V value) {
        auto [slot, added] = Insert(key);
        slot.value = std::move(value);
        return slot.value;
    }

    // Inserts a default value when the key is absent.
    V& operator[](const K& key) { return Insert(key).first.value; }

    // An existing entry keeps its value, and the one passed in is dropped.
    bool TryAdd(const K& key, V value) {
        auto [slot, added] = Insert(key);
        if (added) {
            slot.value = std::move(value);
        }
        return added;
    }

    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) {
            throw engine::ArgumentException("An item with the same key has already been added.", "key");
        }
    }

    bool Remove(const K& key) {
        if (buckets_.empty()) {
            return false;
        }
        std::size_t hash = hasher_(key);
        // `link` points at whichever int leads to the current slot, the bucket head or the
        // previous slot's `next`, so unlinking is the same for the first and later links of a
        // chain.
        int* link = &buckets_[hash & (buckets_.size() - 1)];
        while (*link >= 0) {
            Slot& slot = slots_[*link];
            if (slot.hash == hash && eq_(slot.key, key)) {
                int index = *link;
                *link = slot.next;
                // Releases the key and value now rather than at reuse. It also clears `next`, so
                // the chain had to be relinked first. From here `key` must not be read, as it may
                // refer to the key just reset.
                slot = Slot{};
                slot.next = freeList_;
                freeList_ = index;
                ++freeCount_;
                return true;
            }
            link = &slot.next;
        }
        return false;
    }

    // The bucket array keeps its size, so refilling to the same count needs no rehash. The free
    // list must be reset because its indices point into the slots just dropped.
    void Clear() {
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), -1);
        freeList_ = -1;
        freeCount_ = 0;
    }

    // Equal when both hold the same keys with equal values, whatever the order.
    friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) {
        if (a.size() != b.size()) {
            return false;
        }
        // One direction is enough: keys are unique and the sizes match, so if every key of `a` is
        // in `b`, `b` has no others.
        for (const auto& entry : a) {
            const V* other = b.Find(entry.key);
            if (other == nullptr || !(*other == entry.value)) {
                return false;
            }
        }
        return true;
    }

private:
    int FindSlot(const K& key, std::size_t hash) const {
        // Without buckets the mask below would wrap around and index an empty vector.
        if (buckets_.empty()) {
            return -1;
        }
        for (int index = buckets_[hash & (buckets_.size() - 1)]; index >= 0; index = slots_[index].next) {
            if (slots_[index].hash == hash && eq_(slots_[index].key, key)) {
                return index;
            }
        }
        return -1;
    }

    // Returns the slot of `key` and whether it was added; storing the value is left to the caller.
    std::pair<Slot&, bool> Insert(const K& key) {
        std::size_t hash = hasher_(key);
        int found = FindSlot(key, hash);
        if (found >= 0) {
            return {slots_[found], false};
        }
        int index;
        // With a, b and c in slots 0 to 2, removing a and then b makes the free list 1, 0. Adding
        // d and then e fills slot 1 and then slot 0, so enumeration gives e, d, c.
        if (freeCount_ > 0) {
            index = freeList_;
            freeList_ = slots_[index].next;
            --freeCount_;
        } else {
            // Must come before the bucket is chosen below, as the mask depends on the bucket
            // count. The fifth slot takes 4 buckets to 8, and a hash of 13 moves from bucket 1 to
            // bucket 5.
            if (slots_.size() + 1 > buckets_.size()) {
                Rehash(slots_.size() + 1);
            }
            index = static_cast<int>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.key = key;
        slot.hash = hash;
        slot.used = true;
        int& bucket = buckets_[hash & (buckets_.size() - 1)];
        slot.next = bucket;
        bucket = index;
        return {slot, true};
    }

    // Doubling from 4 keeps the count a power of two, which `hash & (count - 1)` needs to reach
    // every bucket. Reserving 100 on an empty dictionary gives 128.
    void Rehash(std::size_t atLeast) {
        std::size_t count = buckets_.empty() ? 4 : buckets_.size();
        while (count < atLeast) {
            count *= 2;
        }
        buckets_.assign(count, -1);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            // Free slots are passed over because their `next` holds the free list, which relinking
            // would destroy.
            if (slots_[i].used) {
                int& bucket = buckets_[slots_[i].hash & (count - 1)];
                slots_[i].next = bucket;
                bucket = static_cast<int>(i);
            }
        }
    }

    std::vector<Slot> slots_;
    std::vector<int> buckets_;
    int freeList_ = -1;
    std::size_t freeCount_ = 0;
    [[no_unique_address]] Hash hasher_{};
    [[no_unique_address]] Eq eq_{};
};

// A set with the same slot order and reuse rules as `OrderedDictionary`.
template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class OrderedSet {
    // Stands in for the value; it needs equality because the dictionary's comparison also compares
    // values.
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    using Map = OrderedDictionary<T, Nothing, Hash, Eq>;

public:
    using value_type = T;

    // Wraps the read-only dictionary iterator, so items cannot be changed in place and drift from
    // their stored hash.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        Iterator() = default;
        explicit Iterator(typename Map::template Iterator<true> inner) : inner_(inner) {}
        // The entry is a temporary, but its `key` refers to the slot, so the returned reference
        // outlives it.
        const T& operator*() const { return (*inner_).key; }
        Iterator& operator++() {
            ++inner_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++inner_;
            return copy;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        typename Map::template Iterator<true> inner_;
    };

    OrderedSet() = default;
    // Repeated items are ignored here, unlike repeated keys in a dictionary's list.
    OrderedSet(std::initializer_list<T> items) {
        for (const auto& item : items) {
            Add(item);
        }
    }

    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    Iterator begin() const { return Iterator(map_.begin()); }
    Iterator end() const { return Iterator(map_.end()); }
    void Reserve(std::size_t capacity) { map_.Reserve(capacity); }

    // False when the item was already present.
    bool Add(const T& item) { return map_.TryAdd(item, Nothing{}); }
    bool Contains(const T& item) const { return map_.ContainsKey(item); }
    bool Remove(const T& item) { return map_.Remove(item); }
    void Clear() { map_.Clear(); }

    friend bool operator==(const OrderedSet& a, const OrderedSet& b) { return a.map_ == b.map_; }

private:
    Map map_;
};

}  // namespace framework
