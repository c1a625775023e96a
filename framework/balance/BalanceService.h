// The balance service of the application scope: at start-up it asks the version provider which data
// set is loaded and has the balance loader register every balance object; afterwards it hands them
// out by id. Objects are also listed by their runtime class and by the interfaces they are known to
// implement (IBalanceObject and the class they were registered as), for code that wants all of a kind.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/balance/IBalance.h"
#include "framework/balance/IBalanceLoader.h"
#include "framework/balance/IVersionProvider.h"

namespace framework {

class BalanceService : public IBalance {
    ENGINE_TYPE_NAME(BalanceService)
public:
    using Inject = engine::Inject<IVersionProvider, IBalanceLoader>;
    using Interfaces = engine::Interfaces<IBalance>;

    BalanceService(std::shared_ptr<IVersionProvider> versionProvider,
                   std::shared_ptr<IBalanceLoader> balanceLoader);

    engine::Task<> InitializeAsync(BalanceProgress onProgress = {}) override;
    std::shared_ptr<IBalanceObject> Find(const BalanceKey& key) const override;
    void RegisterObject(std::shared_ptr<IBalanceObject> balanceObject, std::type_index staticType,
                        std::type_index runtimeType) override;

    // Empty until initialization has completed.
    const std::string& VersionHash() const { return versionHash_; }
    bool IsInitialized() const { return isInitialized_; }

    // Every registered object of that runtime class or interface, in registration order.
    const std::vector<std::shared_ptr<IBalanceObject>>& ObjectsOfType(std::type_index type) const;

private:
    static constexpr std::size_t INITIAL_CAPACITY = 100;

    void Append(std::type_index type, const std::shared_ptr<IBalanceObject>& balanceObject);

    std::shared_ptr<IVersionProvider> versionProvider_;
    std::shared_ptr<IBalanceLoader> balanceLoader_;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<IBalanceObject>>> typedDataBase_;
    std::unordered_map<BalanceKey, std::shared_ptr<IBalanceObject>> dataBase_;
    std::string versionHash_;
    bool isInitialized_ = false;
};

}  // namespace framework
