/*
 * Builds balance keys from the different string forms, all through one constructor.
 */
#include "framework/balance/BalanceKey.h"

#include <utility>

#include "framework/balance/StringExtensions.h"

namespace framework {

// The hash is taken before the id is moved away, which holds because keyHash_ is declared before
// id_.
BalanceKey::BalanceKey(std::string id)
    : keyHash_(StringExtensions::ComputeFnv1AHash(id)), id_(std::move(id)) {}

// A null pointer gives the same key as empty text.
BalanceKey::BalanceKey(const char* id) : BalanceKey(std::string(id != nullptr ? id : "")) {}

BalanceKey::BalanceKey(std::string_view id) : BalanceKey(std::string(id)) {}

std::string BalanceKey::ToString() const {
    return std::to_string(keyHash_);
}

}  // namespace framework
