// The game's save unit: saves every record the game keeps, one save per save name, and loads
// them at start. A save stopped by an input-output error raises `OnSaveFailed` with the error's
// message and logs it; other errors reach the caller.
#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/Event.h"

namespace framework {

class IScriptableSaveLoad {
public:
    ENGINE_TYPE_NAME(IScriptableSaveLoad)
    virtual ~IScriptableSaveLoad() = default;
    virtual engine::Event<std::string>& OnSaveFailed() = 0;
    virtual void SaveProgress() = 0;
    virtual engine::Task<> LoadProgress() = 0;
};

}  // namespace framework
