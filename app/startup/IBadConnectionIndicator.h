// A start-up step whose work may be slowed by the network. While it runs, the pipeline reads
// `PossibleConnectionIssues` every frame; a long enough stretch of it raises the loading screen's
// connection-problem indicator.
#pragma once

#include "engine/base/TypeName.h"

namespace app {

class IBadConnectionIndicator {
public:
    ENGINE_TYPE_NAME(IBadConnectionIndicator)
    virtual ~IBadConnectionIndicator() = default;
    virtual float ThresholdSec() const { return 7.0f; }
    virtual bool PossibleConnectionIssues() const = 0;
};

}  // namespace app
