// Level content keys and what can be read out of level names: "Level_{0}" and "BigLevel_{0}",
// the level index in a config's asset name, and the zero-padded form of a template name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "level/config/LevelType.h"

namespace level {

class LevelConfigExtensions {
public:
    static constexpr const char* REGULAR_LEVEL_NAME_FORMAT = "Level_{0}";
    static constexpr const char* BIG_LEVEL_NAME_FORMAT = "BigLevel_{0}";

    // "Level_3" or "BigLevel_3"; ArgumentOutOfRangeException ("levelType") for any other type.
    static std::string GetLevelName(LevelType levelType, std::int32_t index);
    // The first run of decimal digits ("Level_3_v2" gives 3). A name without one, or whose run does
    // not fit 32 bits, is an ArgumentException ("levelName"): the name + " do not contain level index".
    static std::int32_t GetLevelIndex(std::string_view levelName);
    // Writes a leading run of digits at least four wide ("7_forest" gives "0007_forest"); a name
    // that does not start with a digit comes back unchanged.
    static std::string FormatTemplateName(std::string_view name);
};

}  // namespace level
