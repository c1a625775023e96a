/*
 * Keeps bool and int variables in two collections that saved records and asset defaults both feed.
 * The constructor registers for the records first and then asks for the defaults, and either may
 * arrive later. Getters, observers and saving all work on those same collections.
 */
#include "framework/variables/ProgressVariables.h"

namespace framework {

ProgressVariables::ProgressVariables(std::shared_ptr<IProgressManager> progressManager,
                                     std::shared_ptr<IDefaultProgressVariablesLoader> defaultsLoader)
    : progressManager_(std::move(progressManager)), self_(std::make_shared<ProgressVariables*>(this)) {
    registered_ = true;
    progressManager_->RegisterReadWrite<ProgressVariablesData>(this);
    defaultsLoader->OnDefaultsLoaded(
        [weak = std::weak_ptr<ProgressVariables*>(self_)](const DefaultVariables& defaults) {
            // The lock fails only once the object is gone. `Dispose` leaves `self_` alone, so
            // defaults that arrive after it are still applied.
            if (auto self = weak.lock()) {
                (*self)->OnDefaultsLoaded(defaults);
            }
        });
}

ProgressVariables::~ProgressVariables() {
    Dispose();
}

bool ProgressVariables::GetBool(const std::string& key, bool defaultValue) const {
    return boolVariables_.Get(key, defaultValue);
}

std::int32_t ProgressVariables::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return intVariables_.Get(key, defaultValue);
}

engine::Disposable ProgressVariables::ObserveBool(const std::string& key, std::function<void(bool)> onNext) {
    return boolVariables_.Observe(key, [onNext = std::move(onNext)](const bool& value) { onNext(value); });
}

engine::Disposable ProgressVariables::ObserveInt(const std::string& key,
                                                 std::function<void(std::int32_t)> onNext) {
    return intVariables_.Observe(key,
                                 [onNext = std::move(onNext)](const std::int32_t& value) { onNext(value); });
}

void ProgressVariables::OnDefaultsLoaded(const DefaultVariables& defaults) {
    if (defaults.Bools) {
        boolVariables_.SetDefaults(*defaults.Bools);
    }
    if (defaults.Ints) {
        intVariables_.SetDefaults(*defaults.Ints);
    }
}

engine::Task<> ProgressVariables::ReadProgressAsync(std::shared_ptr<ProgressVariablesData> progressData) {
    // A null record changes nothing and leaves `IsInitialized` false.
    if (progressData) {
        if (!progressData->IntVariables) {
            progressData->IntVariables.emplace();
        }
        if (!progressData->BoolVariables) {
            progressData->BoolVariables.emplace();
        }
        // Bools go first, so an observer called from here on the first load still sees the old
        // ints and `IsInitialized` false.
        boolVariables_.AddRange(*progressData->BoolVariables);
        intVariables_.AddRange(*progressData->IntVariables);
        isInitialized_ = true;
    }
    return engine::Task<>::CompletedTask();
}

void ProgressVariables::WriteProgress(ProgressVariablesData& data) {
    // Starts from empty maps because `CopyTo` removes nothing; a deleted variable would otherwise
    // stay in the record.
    data.BoolVariables.emplace();
    data.IntVariables.emplace();
    boolVariables_.CopyTo(*data.BoolVariables);
    intVariables_.CopyTo(*data.IntVariables);
}

void ProgressVariables::Dispose() {
    // The flag lets the destructor call this again after an explicit `Dispose` without
    // unregistering twice.
    if (registered_) {
        registered_ = false;
        progressManager_->UnregisterReadWrite<ProgressVariablesData>(this);
    }
}

}  // namespace framework
