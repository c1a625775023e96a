// The progress variables service. It registers itself as reader and writer of the
// `ProgressVariablesData` record: a loaded record is applied with `Set` (so observers hear of the
// saved values), and every save copies the current variables into the record in creation order.
// Defaults from the variable assets fill only keys that do not exist, so a saved value wins
// whichever of the two arrives first.
#pragma once

#include <memory>

#include "engine/base/IDisposable.h"
#include "engine/di/Inject.h"
#include "framework/save/IProgressManager.h"
#include "framework/variables/IDefaultProgressVariablesLoader.h"
#include "framework/variables/IProgressVariables.h"
#include "framework/variables/ProgressVariablesData.h"
#include "framework/variables/ReactiveVariablesCollection.h"

namespace framework {

class ProgressVariables : public IProgressVariables,
                          public IProgressReadWriteT<ProgressVariablesData>,
                          public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(ProgressVariables)
    using Inject = engine::Inject<IProgressManager, IDefaultProgressVariablesLoader>;
    using Interfaces = engine::Interfaces<IProgressVariables, engine::IDisposable>;

    // Registers with the progress manager, which may apply a cached record before this returns,
    // then asks the loader for the defaults.
    ProgressVariables(std::shared_ptr<IProgressManager> progressManager,
                      std::shared_ptr<IDefaultProgressVariablesLoader> defaultsLoader);
    ~ProgressVariables() override;

    bool IsInitialized() const override { return isInitialized_; }
    void SetBool(const std::string& key, bool value) override { boolVariables_.Set(key, value); }
    void SetInt(const std::string& key, std::int32_t value) override { intVariables_.Set(key, value); }
    bool ContainsBool(const std::string& key) const override { return boolVariables_.Contains(key); }
    bool ContainsInt(const std::string& key) const override { return intVariables_.Contains(key); }
    bool GetBool(const std::string& key, bool defaultValue) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void DeleteBool(const std::string& key) override { boolVariables_.Delete(key); }
    void DeleteInt(const std::string& key) override { intVariables_.Delete(key); }
    engine::Disposable ObserveBool(const std::string& key, std::function<void(bool)> onNext) override;
    engine::Disposable ObserveInt(const std::string& key, std::function<void(std::int32_t)> onNext) override;

    engine::Task<> ReadProgressAsync(std::shared_ptr<ProgressVariablesData> progressData) override;
    void WriteProgress(ProgressVariablesData& data) override;
    // Unregisters from the progress manager; the variables stay as they are.
    void Dispose() override;

private:
    void OnDefaultsLoaded(const DefaultVariables& defaults);

    ReactiveVariablesCollection<bool> boolVariables_;
    ReactiveVariablesCollection<std::int32_t> intVariables_;
    std::shared_ptr<IProgressManager> progressManager_;
    bool isInitialized_ = false;
    bool registered_ = false;
    // Lets a defaults callback that arrives after destruction do nothing.
    std::shared_ptr<ProgressVariables*> self_;
};

}  // namespace framework
