// How a level derives the number of found pets after which the whistle offer comes. A stored
// value outside the table counts as `CalculateFromTheBeginning`.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class WhistleSettings : std::int32_t {
    CalculateFromTheEnd = 0,
    CalculateFromTheBeginning = 1,
    OffWhistle = 2,
};

ENGINE_ENUM_NAMES(WhistleSettings, {WhistleSettings::CalculateFromTheEnd, "CalculateFromTheEnd"},
                  {WhistleSettings::CalculateFromTheBeginning, "CalculateFromTheBeginning"},
                  {WhistleSettings::OffWhistle, "OffWhistle"})

}  // namespace level
