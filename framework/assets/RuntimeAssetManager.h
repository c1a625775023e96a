// The asset manager of one scope (see IRuntimeAssetManager). Every handle it takes is kept until
// disposal, which releases the instances first and then the loads; handles released earlier, by
// the manager's own release calls or otherwise, are skipped. Handles taken after disposal are the
// caller's to release.
#pragma once

#include <unordered_set>

#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/assets/IRuntimeAssetManager.h"

namespace framework {

class RuntimeAssetManager : public IRuntimeAssetManager, public engine::IDisposable {
    ENGINE_TYPE_NAME(RuntimeAssetManager)
public:
    using Interfaces = engine::Interfaces<IRuntimeAssetManager, engine::IDisposable>;

    RuntimeAssetManager();
    ~RuntimeAssetManager() override;

    using IRuntimeAssetManager::Instantiate;
    using IRuntimeAssetManager::InstantiateAsync;
    using IRuntimeAssetManager::ReleaseInstance;

    engine::Ref<engine::GameObject> Instantiate(const std::string& assetPath,
                                                engine::Transform* parent) override;
    engine::Ref<engine::GameObject> Instantiate(const std::string& assetPath) override;
    engine::Task<engine::Ref<engine::GameObject>> InstantiateAsync(const std::string& assetPath,
                                                                   engine::Transform* parent) override;
    engine::Task<engine::Ref<engine::GameObject>> InstantiateAsync(const std::string& assetPath) override;
    void ReleaseInstance(engine::GameObject& instance) override;

    void Dispose() override;

    // Handles still held for release at disposal (released ones included until then).
    std::size_t TrackedInstanceCount() const { return instantiatedAssets_.size(); }
    std::size_t TrackedLoadCount() const { return loadedAssets_.size(); }

protected:
    engine::AsyncOperationHandle<engine::Ref<engine::GameObject>> StartInstantiation(
        const std::string& assetPath, engine::Transform* parent) override;
    void TrackLoad(const engine::AsyncOperationHandle<>& handle) override;
    void ReleaseLoadedAsset(const engine::ContentObject& asset) override;

private:
    static constexpr std::size_t INITIAL_CAPACITY = 128;

    void ReleaseAllInstances();
    void ReleaseLoadedAssets();
    static void ReleaseValid(std::unordered_set<engine::AsyncOperationHandle<>>& handles);

    std::unordered_set<engine::AsyncOperationHandle<>> instantiatedAssets_;
    std::unordered_set<engine::AsyncOperationHandle<>> loadedAssets_;
    engine::CancellationTokenSource disposeCts_;
    // Kept apart from the source, which refuses its token once disposed.
    engine::CancellationToken disposeToken_;
    bool disposed_ = false;
};

}  // namespace framework
