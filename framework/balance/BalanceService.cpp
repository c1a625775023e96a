/*
 * Fills the balance store through the loader and answers lookups by id or by type. InitializeAsync
 * passes this service to the loader, whose Register calls come back into RegisterObject. Each
 * object goes into the id map and into two or three type lists.
 */
#include "framework/balance/BalanceService.h"

#include <utility>

#include "engine/base/Exceptions.h"

namespace framework {

BalanceService::BalanceService(std::shared_ptr<IVersionProvider> versionProvider,
                               std::shared_ptr<IBalanceLoader> balanceLoader)
    : versionProvider_(std::move(versionProvider)), balanceLoader_(std::move(balanceLoader)) {
    if (versionProvider_ == nullptr) {
        throw engine::ArgumentNullException("versionProvider");
    }
    if (balanceLoader_ == nullptr) {
        throw engine::ArgumentNullException("balanceLoader");
    }
    typedDataBase_.reserve(INITIAL_CAPACITY);
    dataBase_.reserve(INITIAL_CAPACITY);
}

engine::Task<> BalanceService::InitializeAsync(BalanceProgress onProgress) {
    std::string version = co_await versionProvider_->GetVersionAsync();
    co_await balanceLoader_->PopulateBalanceAsync(this, std::move(onProgress));
    // Version and flag are set only after both awaits succeed, so a failed start-up leaves the
    // service uninitialized, though some objects may already be registered.
    versionHash_ = std::move(version);
    isInitialized_ = true;
}

std::shared_ptr<IBalanceObject> BalanceService::Find(const BalanceKey& key) const {
    auto it = dataBase_.find(key);
    return it == dataBase_.end() ? nullptr : it->second;
}

void BalanceService::RegisterObject(std::shared_ptr<IBalanceObject> balanceObject, std::type_index staticType,
                                    std::type_index runtimeType) {
    if (balanceObject == nullptr) {
        throw engine::ArgumentNullException("balanceObject");
    }
    std::string id = balanceObject->Id();
    // The id map is tried first, so a duplicate throws before the type lists are touched.
    auto [it, added] = dataBase_.try_emplace(BalanceKey(id), balanceObject);
    if (!added) {
        throw engine::InvalidOperationException("Balance object with id " + id + " already exists");
    }
    Append(runtimeType, balanceObject);
    Append(typeid(IBalanceObject), balanceObject);
    // An object of class X registered as BalanceObjectAsset lands in three lists: X,
    // IBalanceObject and BalanceObjectAsset. Registered as X or as IBalanceObject it lands in two,
    // and this check keeps it from being listed twice.
    if (staticType != runtimeType && staticType != std::type_index(typeid(IBalanceObject))) {
        Append(staticType, balanceObject);
    }
}

void BalanceService::Append(std::type_index type, const std::shared_ptr<IBalanceObject>& balanceObject) {
    auto [it, added] = typedDataBase_.try_emplace(type);
    if (added) {
        it->second.reserve(INITIAL_CAPACITY);
    }
    it->second.push_back(balanceObject);
}

const std::vector<std::shared_ptr<IBalanceObject>>& BalanceService::ObjectsOfType(
    std::type_index type) const {
    // Shared empty list, so an unknown type can still be answered by reference.
    static const std::vector<std::shared_ptr<IBalanceObject>> none;
    auto it = typedDataBase_.find(type);
    return it == typedDataBase_.end() ? none : it->second;
}

}  // namespace framework
