// Tells which balance data set is loaded.
#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"

namespace framework {

class IVersionProvider : public virtual engine::IDisposable {
    ENGINE_TYPE_NAME(IVersionProvider)
public:
    virtual engine::Task<std::string> GetVersionAsync() = 0;
};

}  // namespace framework
