// Praise labels ("Great!", "Sharp eyes!") that pop up at a found pet every few finds.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector3.h"

namespace level {

class IRewardLabelsService {
public:
    ENGINE_TYPE_NAME(IRewardLabelsService)
    virtual ~IRewardLabelsService() = default;
    // Counts one find; true when a label was shown at the position for it.
    virtual bool TryPlayRewardLabelAt(engine::Vector3 position, bool forHard) = 0;
};

}  // namespace level
