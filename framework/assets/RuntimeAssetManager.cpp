/*
 * Starts instantiations and loads, keeps their handles in two sets and releases whatever is still
 * valid when the manager is disposed. The synchronous and asynchronous calls both go through
 * StartInstantiation, which tracks the handle; the asynchronous ones then wait in AwaitInstance.
 * That wait holds copies of the handle and the token instead of the manager, so it can finish
 * after the manager is gone. Dispose cancels the token before it drains the sets, and resumed
 * waits rely on that order.
 */
#include "framework/assets/RuntimeAssetManager.h"

#include <exception>
#include <utility>

namespace framework {

namespace {

// Awaits an instantiation; once the manager is disposed the answer is null and any instance that
// still came out of it is released, so nothing outlives the scope unseen.
engine::Task<engine::Ref<engine::GameObject>> AwaitInstance(
    engine::AsyncOperationHandle<engine::Ref<engine::GameObject>> handle,
    engine::CancellationToken disposed) {
    // The error is held back until the token has been checked, so an operation that fails after
    // disposal answers null instead of throwing.
    std::exception_ptr error;
    try {
        co_await static_cast<const engine::AsyncOperationHandle<>&>(handle).Task();
    } catch (...) {
        error = std::current_exception();
    }
    if (disposed.IsCancellationRequested()) {
        handle.Release();
        co_return nullptr;
    }
    if (error != nullptr) {
        std::rethrow_exception(error);
    }
    co_return handle.Result();
}

}  // namespace

RuntimeAssetManager::RuntimeAssetManager() : disposeToken_(disposeCts_.Token()) {
    instantiatedAssets_.reserve(INITIAL_CAPACITY);
    loadedAssets_.reserve(INITIAL_CAPACITY);
}

// Dispose is not called from here, so the owner has to call it for the tracked handles to be
// released.
RuntimeAssetManager::~RuntimeAssetManager() = default;

engine::AsyncOperationHandle<engine::Ref<engine::GameObject>> RuntimeAssetManager::StartInstantiation(
    const std::string& assetPath, engine::Transform* parent) {
    auto handle = engine::Assets::InstantiateAsync(
        assetPath, parent != nullptr ? &parent->GetGameObject() : nullptr, false);
    // The sets are drained once, in Dispose; a handle added later would stay in them unreleased.
    if (!disposed_) {
        instantiatedAssets_.insert(handle);
    }
    return handle;
}

engine::Ref<engine::GameObject> RuntimeAssetManager::Instantiate(const std::string& assetPath,
                                                                 engine::Transform* parent) {
    return StartInstantiation(assetPath, parent).WaitForCompletion();
}

engine::Ref<engine::GameObject> RuntimeAssetManager::Instantiate(const std::string& assetPath) {
    return Instantiate(assetPath, nullptr);
}

engine::Task<engine::Ref<engine::GameObject>> RuntimeAssetManager::InstantiateAsync(
    const std::string& assetPath, engine::Transform* parent) {
    return AwaitInstance(StartInstantiation(assetPath, parent), disposeToken_);
}

engine::Task<engine::Ref<engine::GameObject>> RuntimeAssetManager::InstantiateAsync(
    const std::string& assetPath) {
    return InstantiateAsync(assetPath, nullptr);
}

void RuntimeAssetManager::ReleaseInstance(engine::GameObject& instance) {
    engine::Assets::ReleaseInstance(instance);
}

void RuntimeAssetManager::TrackLoad(const engine::AsyncOperationHandle<>& handle) {
    if (!disposed_) {
        loadedAssets_.insert(handle);
    }
}

void RuntimeAssetManager::ReleaseLoadedAsset(const engine::ContentObject& asset) {
    engine::Assets::Release(asset);
}

void RuntimeAssetManager::Dispose() {
    if (disposed_) {
        return;
    }
    // Set before anything is released, so a nested Dispose returns at once and operations started
    // by resumed awaiters are not tracked.
    disposed_ = true;
    disposeCts_.Cancel();
    disposeCts_.Dispose();
    ReleaseAllInstances();
    ReleaseLoadedAssets();
}

void RuntimeAssetManager::ReleaseAllInstances() {
    ReleaseValid(instantiatedAssets_);
}

void RuntimeAssetManager::ReleaseLoadedAssets() {
    ReleaseValid(loadedAssets_);
}

void RuntimeAssetManager::ReleaseValid(std::unordered_set<engine::AsyncOperationHandle<>>& handles) {
    // Releasing an unfinished operation may resume its awaiters inline; walk a set of our own.
    auto held = std::move(handles);
    // A moved-from set has unspecified contents, so it is emptied explicitly.
    handles.clear();
    for (const auto& handle : held) {
        // Tested just before each release, because releasing one handle may run code that releases
        // a later one.
        if (handle.IsValid()) {
            handle.Release();
        }
    }
}

}  // namespace framework
