// Finds the balance objects and registers each with the balance service.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "framework/balance/IBalance.h"

namespace framework {

class IBalanceLoader : public virtual engine::IDisposable {
    ENGINE_TYPE_NAME(IBalanceLoader)
public:
    virtual engine::Task<> PopulateBalanceAsync(IBalance* balance, BalanceProgress onProgress = {}) = 0;
};

}  // namespace framework
