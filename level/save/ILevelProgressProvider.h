// The two level lines of the player record by type: `Regular` is the record's regular line, `Big`
// the big line of its extra-level part.
#pragma once

#include <cstdint>
#include <memory>

#include "app/data/LevelData.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "level/config/LevelType.h"

namespace level {

class ILevelProgressProvider {
public:
    ENGINE_TYPE_NAME(ILevelProgressProvider)
    virtual ~ILevelProgressProvider() = default;

    // The line's current level (0-based). Throws KeyNotFoundException for a type without a line.
    virtual const engine::IReadOnlyReactiveProperty<std::int32_t>& operator[](LevelType type) const = 0;
    virtual std::shared_ptr<app::LevelData> GetLevelData(LevelType type) const = 0;
};

}  // namespace level
