// Strict parsing of a decimal integer typed by a player (a search field, say): optional white
// space around it, at most one sign, then decimal digits only. Anything else, an empty text and a
// value outside the type's range fail; no partial result is ever returned.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

class IntParser {
public:
    static std::optional<std::int32_t> TryParseInt32(std::string_view text);
    static std::optional<std::int64_t> TryParseInt64(std::string_view text);
};

}  // namespace engine
