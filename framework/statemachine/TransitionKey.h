// The (from, to) pair under which the state machine files a transition; `from` is empty before
// the first switch.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <typeindex>

namespace framework {

struct TransitionKey {
    std::optional<std::type_index> from;
    std::type_index to;

    bool Equals(const TransitionKey& other) const { return from == other.from && to == other.to; }
    bool operator==(const TransitionKey& other) const { return Equals(other); }
};

}  // namespace framework

template <>
struct std::hash<framework::TransitionKey> {
    std::size_t operator()(const framework::TransitionKey& key) const noexcept {
        const std::size_t from = key.from ? std::hash<std::type_index>{}(*key.from) : 0;
        const std::size_t to = std::hash<std::type_index>{}(key.to);
        return from * 31 + to;
    }
};
