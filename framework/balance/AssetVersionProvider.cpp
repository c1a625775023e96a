/*
 * Loads the version asset and returns its text through the ReadVersion coroutine, which works on
 * copies of the handle and the token. Dispose cancels the token and releases a finished load; one
 * still running is released by the coroutine when it resumes.
 */
#include "framework/balance/AssetVersionProvider.h"

#include "engine/assets/Assets.h"

namespace framework {

namespace {

// Takes what it needs by value: the provider may be gone when the load ends.
engine::Task<std::string> ReadVersion(engine::AsyncOperationHandle<std::shared_ptr<BalanceVersion>> handle,
                                      engine::CancellationToken disposed) {
    co_await handle.Task();
    if (disposed.IsCancellationRequested()) {
        handle.Release();
        co_return std::string();
    }
    // Covers a load that ends without success but does not throw from the await; it gives an empty
    // version, as does a null asset below.
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded) {
        co_return std::string();
    }
    std::shared_ptr<BalanceVersion> version = handle.Result();
    co_return version != nullptr ? version->versionHash : std::string();
}

}  // namespace

AssetVersionProvider::AssetVersionProvider() : disposeToken_(disposeCancellation_.Token()) {}

AssetVersionProvider::~AssetVersionProvider() {
    Dispose();
}

engine::Task<std::string> AssetVersionProvider::GetVersionAsync() {
    handle_ = engine::Assets::LoadAssetAsync<BalanceVersion>(BalanceVersion::ASSET_KEY);
    return ReadVersion(handle_, disposeToken_);
}

void AssetVersionProvider::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    disposeCancellation_.Cancel();
    disposeCancellation_.Dispose();
    if (handle_.IsValid() && handle_.IsDone()) {
        handle_.Release();
    }
}

}  // namespace framework
