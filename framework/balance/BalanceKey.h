// The key a balance object is stored under: the FNV-1a hash of its id (see StringExtensions) plus
// the id itself. The hash is what hashes the key and what its text form shows; the id is compared
// too, so two ids whose hashes collide stay two keys instead of one answering for the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace framework {

class BalanceKey {
public:
    BalanceKey() : BalanceKey(std::string()) {}
    BalanceKey(std::string id);       // NOLINT: ids convert to keys implicitly
    BalanceKey(const char* id);       // NOLINT
    BalanceKey(std::string_view id);  // NOLINT

    std::int32_t KeyHash() const { return keyHash_; }
    const std::string& Id() const { return id_; }
    // The hash in signed decimal.
    std::string ToString() const;

    bool operator==(const BalanceKey& other) const { return keyHash_ == other.keyHash_ && id_ == other.id_; }

private:
    std::int32_t keyHash_;
    std::string id_;
};

}  // namespace framework

template <>
struct std::hash<framework::BalanceKey> {
    std::size_t operator()(const framework::BalanceKey& key) const noexcept {
        return static_cast<std::size_t>(key.KeyHash());
    }
};
