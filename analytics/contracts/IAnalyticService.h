// The analytics service. `Initialize` runs once: it waits for the privacy acceptance, starts every
// analytics module and then sends what was queued before. The service is also the event sender
// the start-up pipeline reports its steps through.
#pragma once

#include "analytics/contracts/IAnalyticEventSender.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"

namespace analytics {

class IAnalyticService : public IAnalyticEventSender {
public:
    ENGINE_TYPE_NAME(IAnalyticService)
    virtual engine::Task<> Initialize() = 0;
};

}  // namespace analytics
