/*
 * Fills two shared dictionaries from labelled assets and passes them to callbacks. Initialize sets
 * the flag that both later requests and waiting coroutines test. Dispose cancels the waits and
 * clears the same dictionaries that callbacks received.
 */
#include "framework/variables/DefaultProgressVariablesLoader.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"

namespace framework {

DefaultProgressVariablesLoader::DefaultProgressVariablesLoader(
    std::shared_ptr<IProgressVariableAssetSource> assets)
    : assets_(std::move(assets)),
      boolVariables_(std::make_shared<OrderedDictionary<std::string, bool>>()),
      intVariables_(std::make_shared<OrderedDictionary<std::string, std::int32_t>>()) {}

DefaultProgressVariablesLoader::~DefaultProgressVariablesLoader() {
    Dispose();
}

void DefaultProgressVariablesLoader::Initialize() {
    try {
        auto loaded = assets_->LoadAssetsByLabel(PROGRESS_VARIABLE_LABEL);
        if (!loaded) {
            engine::Log::Warning(std::string("Failed to load the progress variable defaults '") +
                                 PROGRESS_VARIABLE_LABEL + "': the label load failed");
        } else {
            for (const auto& asset : *loaded) {
                // A null entry fails both casts and is skipped, as is an asset of another type.
                if (auto* boolRef = dynamic_cast<ProgressBoolRef*>(asset.get())) {
                    boolVariables_->Set(boolRef->Key(), boolRef->DefaultValue());
                } else if (auto* intRef = dynamic_cast<ProgressIntRef*>(asset.get())) {
                    intVariables_->Set(intRef->Key(), intRef->DefaultValue());
                }
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Failed to load the progress variable defaults '") +
                             PROGRESS_VARIABLE_LABEL + "': " + error.what());
    }
    // Set after a failure too; otherwise pending callbacks would wait until disposal.
    isInitialized_ = true;
}

void DefaultProgressVariablesLoader::OnDefaultsLoaded(std::function<void(const DefaultVariables&)> callback) {
    // Tested before disposal, so a loader disposed after loading still calls back, with emptied
    // dictionaries.
    if (isInitialized_) {
        if (callback) {
            callback(Defaults());
        }
        return;
    }
    if (disposed_) {
        return;
    }
    // The coroutine holds a raw pointer to this loader, so its wait depends on the token that
    // Dispose cancels.
    CallWhenLoaded(this, std::move(callback), disposeCts_.Token()).Forget();
}

engine::Task<> DefaultProgressVariablesLoader::CallWhenLoaded(
    DefaultProgressVariablesLoader* self, std::function<void(const DefaultVariables&)> callback,
    engine::CancellationToken token) {
    co_await engine::WaitUntil([self] { return self->isInitialized_; }, token);
    if (callback) {
        callback(self->Defaults());
    }
}

void DefaultProgressVariablesLoader::Dispose() {
    if (disposed_) {
        return;
    }
    // Set first so that the destructor's call does nothing after an explicit Dispose.
    disposed_ = true;
    disposeCts_.Cancel();
    disposeCts_.Dispose();
    // Clearing rather than replacing the dictionaries makes the change visible to every holder of
    // them.
    boolVariables_->Clear();
    intVariables_->Clear();
}

}  // namespace framework
