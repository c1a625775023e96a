// The three boosters. One byte wherever it is stored (the saved stock, rewards, missions); the text
// form of a kind is its name ("Magnifier", "Bone", "Whistle"), which reward codes use as it is and
// lower-cased.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace meta {

enum class BoosterId : std::uint8_t { Magnifier = 0, Bone = 1, Whistle = 2 };

ENGINE_ENUM_NAMES(BoosterId, {BoosterId::Magnifier, "Magnifier"}, {BoosterId::Bone, "Bone"},
                  {BoosterId::Whistle, "Whistle"})

}  // namespace meta
