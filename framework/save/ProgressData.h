// What moves between a serializer and a stream provider: nothing, the bytes of a binary save
// file, or the text of a JSON one.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace framework {

using ProgressBytes = std::vector<std::uint8_t>;
using ProgressData = std::variant<std::monostate, ProgressBytes, std::string>;

}  // namespace framework
