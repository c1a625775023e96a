// What a found pet does: stays highlighted (regular levels) or hides (big levels).
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class CollectType : std::int32_t { Highlight = 0, Hide = 1 };

ENGINE_ENUM_NAMES(CollectType, {CollectType::Highlight, "Highlight"}, {CollectType::Hide, "Hide"})

}  // namespace level
