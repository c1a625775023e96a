// What carries out one kind of booster: the service dispatches each use to the handler of its
// kind. A handler runs one use at a time; `IsBusy` tells the service that a use is running, so the
// service drops a second one before it takes anything from the stock.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "meta/records/BoosterCost.h"
#include "meta/records/BoosterId.h"

namespace meta {

class IBoosterHandler {
public:
    ENGINE_TYPE_NAME(IBoosterHandler)
    virtual ~IBoosterHandler() = default;

    virtual meta::BoosterId BoosterId() const = 0;
    virtual bool CanUse() = 0;
    virtual engine::Task<> UseBooster(BoosterCost cost) = 0;
    virtual bool IsBusy() const = 0;
};

}  // namespace meta
