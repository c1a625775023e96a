// The ad-free windows as the boosters see them: whether the whistle's free time after the first
// launch of the application is running (no whistle offer then).
#pragma once

#include "engine/base/TypeName.h"

namespace ads {

class IFreeTimeService {
public:
    ENGINE_TYPE_NAME(IFreeTimeService)
    virtual ~IFreeTimeService() = default;
    virtual bool IsWhistleFreeTimeNow() const = 0;
};

}  // namespace ads
