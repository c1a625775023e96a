// Bases of commands stored as data assets. The registry loads such a command by its class name
// as asset key (or from a preload label) and injects it, instead of building it by constructor;
// an asset command that needs services declares them with ENGINE_INJECT_CONSTRUCT(...). Being
// content objects, they load through the engine's asset system (see AssetCommandProvider).
#pragma once

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommand.h"

namespace framework {

class CommandAsset : public virtual ICommand, public engine::IInjectable, public engine::ContentObject {
public:
    ENGINE_TYPE_NAME(CommandAsset)
    void InjectFrom(engine::IObjectResolver& resolver) override { (void)resolver; }
};

template <class TData = void>
class AsyncCommandAsset : public CommandAsset, public IAsyncCommand<TData> {};

}  // namespace framework
