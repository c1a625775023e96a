// The layout stage: a row of the level table in, a layout out. Every decision draws from the
// engine's seeded random (restarted from the row's seed) with integer ranges and works in integer
// arithmetic, so the same row gives the same layout on every build. Pets are placed one at a time
// where their tap circles stay clear of every other pet, at most a quarter of them under an
// occluder and their whole sprite well inside the picture; their colours are mixed from the
// picture around them, more for harder levels.
#pragma once

#include "tools/levelgen/Layout.h"
#include "tools/levelgen/LevelTable.h"

namespace levelgen {

class LayoutGenerator {
public:
    // Throws std::runtime_error ("Failed to lay out '<key>': <reason>") when the pets do not fit.
    static Layout Generate(const LevelRow& row);
};

}  // namespace levelgen
