// Test helpers for the binary record encoding: byte strings built from parts, and a record
// encoded or decoded through the binary serializer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/save/BinaryProgressSerializer.h"

namespace framework::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

template <class T>
Bytes Encode(const T& record) {
    return std::get<ProgressBytes>(BinaryProgressSerializer().Serialize(&record));
}

template <class T>
std::shared_ptr<T> Decode(const Bytes& bytes) {
    return BinaryProgressSerializer().Deserialize<T>(ProgressData(bytes));
}

}  // namespace framework::testing
