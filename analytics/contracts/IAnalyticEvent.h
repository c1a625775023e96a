// One analytics event: a name and its string parameters, in the order they are sent.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/TypeName.h"

namespace analytics {

using AnalyticParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticEvent {
public:
    ENGINE_TYPE_NAME(IAnalyticEvent)
    virtual ~IAnalyticEvent() = default;
    virtual const std::string& Name() const = 0;
    virtual const AnalyticParameters& Parameters() const = 0;
};

}  // namespace analytics
