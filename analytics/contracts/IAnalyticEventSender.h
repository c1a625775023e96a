// Where game code hands its analytics events. Events sent before the analytics service has
// started are queued until it has; the sender lets go of an event once it is sent.
#pragma once

#include <memory>

#include "analytics/contracts/IAnalyticEvent.h"
#include "engine/base/TypeName.h"

namespace analytics {

class IAnalyticEventSender {
public:
    ENGINE_TYPE_NAME(IAnalyticEventSender)
    virtual ~IAnalyticEventSender() = default;
    virtual void SendAnalyticEvent(std::shared_ptr<IAnalyticEvent> event) = 0;
};

}  // namespace analytics
