// One instance per command class for the life of its scope. A command is made on its first
// Resolve: an asset command is loaded under its class name as key and injected, any other class
// is built by its declared constructor with services of the scope. Commands of the preload labels
// are loaded, injected and cached when the scope is built (Initialize), filed under their runtime
// class, so Resolve<T> finds one only when T is exactly its class.
//
// A failed resolution caches nothing and is tried again next time. Dispose disposes the commands
// that were made and releases the asset handles still valid; the cache itself stays.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Inject.h"
#include "framework/commands/CommandPreloadParameters.h"
#include "framework/commands/ICommandAssetProvider.h"
#include "framework/commands/ICommandRegistry.h"

namespace framework {

class CommandRegistry : public ICommandRegistry, public engine::IInitializable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(CommandRegistry)
    using Inject = engine::Inject<engine::IObjectResolver, CommandPreloadParameters>;
    using Interfaces = engine::Interfaces<ICommandRegistry, engine::IInitializable, engine::IDisposable>;
    CommandRegistry(std::shared_ptr<engine::IObjectResolver> resolver,
                    std::shared_ptr<CommandPreloadParameters> preloadParameters);

    using ICommandRegistry::Resolve;
    std::shared_ptr<ICommand> Resolve(const CommandType& type) override;
    void Initialize() override;
    void Dispose() override;

    // The asset handles held, in load order.
    const std::vector<std::shared_ptr<ICommandAssetHandle>>& Handles() const { return handlesCollection_; }

private:
    ICommandAssetProvider& Assets(std::string_view what);
    void Cache(std::type_index type, std::shared_ptr<ICommand> command);

    std::shared_ptr<engine::IObjectResolver> resolver_;
    std::shared_ptr<CommandPreloadParameters> preloadParameters_;
    std::unordered_map<std::type_index, std::shared_ptr<ICommand>> resolvedCommands_;
    // Made commands in the order they were cached, for disposal.
    std::vector<std::shared_ptr<ICommand>> made_;
    std::vector<std::shared_ptr<ICommandAssetHandle>> handlesCollection_;
    std::shared_ptr<ICommandAssetProvider> assets_;
};

}  // namespace framework
