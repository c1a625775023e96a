// The asset system: content addressed by key and label through the catalog of the content folder
// and of the content packages. Every call starts an operation on the frame loop and returns its
// handle (AsyncOperationHandle.h); loads of one key share one object and count references, and
// instances of templates are tracked so they can be released as instances.
//
//   Assets::Initialize(ContentSettings::ForFolder("content"));
//   auto handle = Assets::LoadAssetAsync<BalanceVersion>("BalanceVersion");
//   auto version = co_await handle;       // or handle.WaitForCompletion() on the main thread
//   Assets::Release(handle);               // at zero references the asset is unloaded
//
// Keys of a package that is not in the cache yet are known from the main catalog; loading them
// downloads the package first (DownloadDependenciesAsync does that ahead of time). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentObject.h"
#include "engine/assets/ContentSettings.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A key or label that the catalog does not know.
class InvalidKeyException : public KeyNotFoundException {
public:
    explicit InvalidKeyException(std::string message) : KeyNotFoundException(std::move(message)) {}
    const char* TypeName() const noexcept override { return "InvalidKeyException"; }
};

// One reference on a loaded key, held for the life of the asset that links to it (AssetLink.h).
class AssetHold {
public:
    AssetHold(std::string key, const ContentObject* asset, std::uint64_t generation)
        : key_(std::move(key)), asset_(asset), generation_(generation) {}
    AssetHold(const AssetHold&) = delete;
    AssetHold& operator=(const AssetHold&) = delete;
    // Drops the reference, unless the asset system was shut down since it was taken.
    ~AssetHold();

    const std::string& Key() const { return key_; }

private:
    std::string key_;
    const ContentObject* asset_;
    std::uint64_t generation_;
};

struct LinkedAsset {
    std::string holder;  // the key of the asset whose load asked for the link
    std::string key;
    std::string type;  // the catalog type of `key`
    std::shared_ptr<ContentObject> asset;
    std::shared_ptr<const AssetHold> hold;
};

struct ResourceLocation {
    std::string key;
    std::string type;
    std::string package;  // empty: shipped with the game
    std::string file;
};

class Assets {
public:
    // Reads the catalog of the content folder (throws FormatException or IOException when it cannot)
    // and refreshes the internet reachability. Replaces an earlier initialization.
    static void Initialize(const ContentSettings& settings);
    // Releases everything and forgets the catalog; pending operations fail.
    static void Shutdown();
    static bool IsInitialized();
    // The merged catalog: the content folder's and those of the packages opened so far.
    static const ContentCatalog& Catalog();

    template <class T>
    static AsyncOperationHandle<std::shared_ptr<T>> LoadAssetAsync(const std::string& key) {
        auto operation = std::make_shared<detail::AsyncOperation<std::shared_ptr<T>>>();
        Start(operation, LoadStep(key, [op = operation.get()](std::shared_ptr<ContentObject> object) {
                  op->result = std::dynamic_pointer_cast<T>(object);
                  return op->result != nullptr;
              }));
        return AsyncOperationHandle<std::shared_ptr<T>>(operation);
    }

    // Every asset carrying the label that is a T, in catalog order; `each` sees each one as it
    // loads. An unknown label fails; an empty label, or a declared label nothing carries, loads nothing.
    template <class T>
    static AsyncOperationHandle<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(
        const std::string& label, std::function<void(const std::shared_ptr<T>&)> each = {}) {
        auto operation = std::make_shared<detail::AsyncOperation<std::vector<std::shared_ptr<T>>>>();
        Start(operation,
              LabelStep(label, [op = operation.get(), each](std::shared_ptr<ContentObject> object) {
                  auto typed = std::dynamic_pointer_cast<T>(object);
                  if (typed == nullptr) {
                      return false;
                  }
                  op->result.push_back(typed);
                  if (each) {
                      each(typed);
                  }
                  return true;
              }));
        return AsyncOperationHandle<std::vector<std::shared_ptr<T>>>(operation);
    }

    // Builds an instance of the template under the key. Without `worldPositionStays` the
    // template's placement is kept as local values under the parent.
    static AsyncOperationHandle<Ref<GameObject>> InstantiateAsync(const std::string& key,
                                                                  GameObject* parent = nullptr,
                                                                  bool worldPositionStays = false);

    // Drops what the handle holds (one asset reference, or the instance) and invalidates it.
    static bool Release(const AsyncOperationHandle<>& handle) { return handle.Release(); }
    // Drops one reference taken by a LoadAssetAsync that returned this object.
    static bool Release(const ContentObject& asset);
    // Destroys an instance made by InstantiateAsync and drops its template reference; false for an
    // object the asset system did not make.
    static bool ReleaseInstance(GameObject& instance);

    // Where the key (or every key of a label) lives; empty when it is unknown.
    static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::string& key);
    // Bytes still to download before the key can load; 0 when nothing is. Unknown keys fail.
    static AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& key);
    // Brings the key's package into the cache. With `autoReleaseHandle` the handle is released
    // when the download ends (its task still reports the outcome).
    static AsyncOperationHandle<bool> DownloadDependenciesAsync(const std::string& key,
                                                                bool autoReleaseHandle = false);

    // References held on the loaded object of the key; 0 when it is not loaded.
    static int ReferenceCount(const std::string& key);
    static bool IsPackageCached(const std::string& package);

    // The asset under `key` for a link of the asset that is loading now, with a hold of one
    // reference on it; its package is opened first if need be. Throws, naming both keys, when
    // nothing is loading, the key is unknown or the key is itself still loading (a cycle).
    static LinkedAsset AcquireLink(const std::string& key);
    // Gives the link's reference back and throws InvalidCastException naming both keys.
    [[noreturn]] static void FailLinkType(LinkedAsset& linked, std::string_view expectedType);

private:
    using Accept = std::function<bool(std::shared_ptr<ContentObject>)>;
    static void Start(std::shared_ptr<detail::AsyncOperationBase> operation,
                      std::shared_ptr<detail::OperationDriver> driver);
    static std::shared_ptr<detail::OperationDriver> LoadStep(std::string key, Accept accept);
    static std::shared_ptr<detail::OperationDriver> LabelStep(std::string label, Accept accept);
};

}  // namespace engine
