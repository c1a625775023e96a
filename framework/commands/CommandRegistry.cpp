// Command lookup, creation, preloading and release.
#include "framework/commands/CommandRegistry.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "framework/di/ContainerExtensions.h"

namespace framework {

// Keeps commands by runtime type, filled from two sides: Initialize caches what the preload labels
// deliver, and Resolve makes a missing command on demand. Both store through Cache, which also
// records the order for disposal, and both reach the asset system through Assets. Dispose handles
// the made commands first, then the asset handles.
CommandRegistry::CommandRegistry(std::shared_ptr<engine::IObjectResolver> resolver,
                                 std::shared_ptr<CommandPreloadParameters> preloadParameters)
    : resolver_(std::move(resolver)), preloadParameters_(std::move(preloadParameters)) {
    handlesCollection_.reserve(32);
}

ICommandAssetProvider& CommandRegistry::Assets(std::string_view what) {
    if (!assets_) {
        // Looked up on first use, so a scope without command assets needs no provider; a failed
        // lookup leaves the field null and is repeated on the next call.
        assets_ = resolver_->TryResolve<ICommandAssetProvider>();
        if (!assets_) {
            throw engine::InvalidOperationException("Failed to load command assets '" + std::string(what) +
                                                    "': no command asset provider is registered");
        }
    }
    return *assets_;
}

void CommandRegistry::Cache(std::type_index type, std::shared_ptr<ICommand> command) {
    // emplace keeps an existing entry and reports false, so two preloaded assets of one class end
    // in this exception instead of the second replacing the first.
    if (!resolvedCommands_.emplace(type, command).second) {
        throw engine::ArgumentException("Failed to cache command '" +
                                            std::string(engine::TypeNames::Find(type)) +
                                            "': a command of that class is cached already",
                                        "key");
    }
    made_.push_back(std::move(command));
}

void CommandRegistry::Initialize() {
    const auto& labels = preloadParameters_->preloadLabels;
    if (labels.empty()) {
        return;
    }
    auto& assets = Assets(labels.front());
    for (const auto& label : labels) {
        // Every label's load is requested before the first wait below, so one load need not finish
        // before the next is started.
        handlesCollection_.push_back(
            assets.LoadAssetsAsync(label, [this](const std::shared_ptr<ICommand>& command) {
                if (!command) {
                    return;
                }
                resolver_->Inject(*command);
                ICommand& instance = *command;
                Cache(typeid(instance), command);
            }));
    }
    for (const auto& handle : handlesCollection_) {
        handle->WaitForCompletion();
    }
}

std::shared_ptr<ICommand> CommandRegistry::Resolve(const CommandType& type) {
    if (type.type == nullptr) {
        throw engine::ArgumentNullException("type");
    }
    if (auto it = resolvedCommands_.find(type.type->type); it != resolvedCommands_.end()) {
        return it->second;
    }
    std::shared_ptr<ICommand> command;
    if (type.isAsset) {
        auto& assets = Assets(type.type->name);
        auto handle = assets.LoadAssetAsync(type.type->name);
        // Stored before the wait, so Dispose can still release the handle when the key yields no
        // command and the throw below leaves nothing cached.
        handlesCollection_.push_back(handle);
        command = handle->WaitForCompletion();
        if (!command) {
            throw engine::InvalidOperationException("Failed to resolve command '" +
                                                    std::string(type.type->name) +
                                                    "': no asset is stored under that key");
        }
        resolver_->Inject(*command);
    } else {
        command = ContainerExtensions::ActivateInstance<ICommand>(*resolver_, *type.type);
    }
    Cache(type.type->type, command);
    return command;
}

void CommandRegistry::Dispose() {
    for (const auto& command : made_) {
        if (auto* disposable = dynamic_cast<engine::IDisposable*>(command.get())) {
            disposable->Dispose();
        }
    }
    for (const auto& handle : handlesCollection_) {
        if (handle->IsValid()) {
            // assets_ is set whenever a handle exists, because both places that add handles call
            // Assets first.
            assets_->Release(*handle);
        }
    }
    handlesCollection_.clear();
}

}  // namespace framework
