// A key-value table that authored data can hold. The stored form is a plain list of pairs (what the
// serializer reads and writes); after loading, `OnAfterDeserialize` rebuilds the lookup table from
// it. Readers get a read-only dictionary; code that fills defaults uses `Add` and `Clear`.
//
// Loading and `Add` treat a repeated key differently on purpose: loading keeps the last pair (the
// author's latest edit wins) while `Add` keeps the first value and ignores the rest. Duplicate
// pairs stay in the stored list as they were loaded. Lookups and enumeration follow the order in
// which keys first entered the table.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace framework {

template <class TKey, class TValue>
struct SerializablePair {
    TKey key{};
    TValue value{};

    bool operator==(const SerializablePair&) const = default;
};

template <class TKey, class TValue, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class SerializableReadOnlyDictionary {
public:
    using Pair = SerializablePair<TKey, TValue>;
    using Entry = std::pair<TKey, TValue>;

    // The stored form, in list order. Whoever loads it calls OnAfterDeserialize afterwards.
    const std::vector<Pair>& Items() const { return items_; }
    std::vector<Pair>& Items() { return items_; }

    void OnBeforeSerialize() {}

    void OnAfterDeserialize() {
        entries_.clear();
        index_ = Index(items_.size(), Hash{}, KeyEqual{});
        for (const Pair& pair : items_) {
            if constexpr (std::is_pointer_v<TKey>) {
                if (pair.key == nullptr) {
                    throw engine::ArgumentNullException("key");
                }
            }
            auto [it, inserted] = index_.try_emplace(pair.key, entries_.size());
            if (inserted) {
                entries_.emplace_back(pair.key, pair.value);
            } else {
                entries_[it->second].second = pair.value;
            }
        }
    }

    // Throws KeyNotFoundException for a missing key.
    const TValue& operator[](const TKey& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) {
            throw engine::KeyNotFoundException();
        }
        return entries_[it->second].second;
    }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool ContainsKey(const TKey& key) const { return index_.contains(key); }

    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) {
            value = TValue{};
            return false;
        }
        value = entries_[it->second].second;
        return true;
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(entries_.size());
        for (const auto& entry : entries_) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(entries_.size());
        for (const auto& entry : entries_) {
            values.push_back(entry.second);
        }
        return values;
    }

    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // Adds a new key to the table and the stored list; a key already present is left as it is.
    void Add(const TKey& key, const TValue& value) {
        auto [it, inserted] = index_.try_emplace(key, entries_.size());
        if (inserted) {
            entries_.emplace_back(key, value);
            items_.push_back(Pair{key, value});
        }
    }

    void Clear() {
        index_.clear();
        entries_.clear();
        items_.clear();
    }

private:
    using Index = std::unordered_map<TKey, std::size_t, Hash, KeyEqual>;

    std::vector<Pair> items_;
    std::vector<Entry> entries_;
    Index index_;
};

// The stored form as JSON: a list of {"key": ..., "value": ...} objects. Reading rebuilds the table.
template <class TKey, class TValue>
void to_json(nlohmann::json& json, const SerializablePair<TKey, TValue>& pair) {
    json = nlohmann::json{{"key", pair.key}, {"value", pair.value}};
}

template <class TKey, class TValue>
void from_json(const nlohmann::json& json, SerializablePair<TKey, TValue>& pair) {
    json.at("key").get_to(pair.key);
    json.at("value").get_to(pair.value);
}

template <class TKey, class TValue, class Hash, class KeyEqual>
void to_json(nlohmann::json& json,
             const SerializableReadOnlyDictionary<TKey, TValue, Hash, KeyEqual>& dictionary) {
    json = dictionary.Items();
}

template <class TKey, class TValue, class Hash, class KeyEqual>
void from_json(const nlohmann::json& json,
               SerializableReadOnlyDictionary<TKey, TValue, Hash, KeyEqual>& dictionary) {
    dictionary.Items() = json.get<std::vector<SerializablePair<TKey, TValue>>>();
    dictionary.OnAfterDeserialize();
}

}  // namespace framework
