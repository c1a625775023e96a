/*
 * Turns an icon record into a sprite on an image. UpdateView picks the key, TryUpdateImage starts
 * a load once both the key and the asset manager are there, and ApplyWhenLoaded sets the sprite
 * when the load ends.
 */
#include "ui/components/AssetHaveIconView.h"

#include <utility>

namespace ui {

void AssetHaveIconView::Construct(std::shared_ptr<framework::IRuntimeAssetManager> assetManager) {
    assetManager_ = std::move(assetManager);
    TryUpdateImage();
}

void AssetHaveIconView::UpdateView(const IHaveIcon& data) {
    // Returns before the key is stored, so a record given while there is no image is not
    // remembered.
    if (!iconImage_) {
        return;
    }
    std::optional<std::string> key = isLargeIcon_ ? data.LargeIconKey() : data.SmallIconKey();
    if (!key || key == currentKey_) {
        return;
    }
    currentKey_ = std::move(key);
    TryUpdateImage();
}

engine::Task<std::shared_ptr<engine::Sprite>> AssetHaveIconView::LoadSprite(
    framework::IRuntimeAssetManager& assetManager, const std::string& key) {
    return assetManager.LoadAssetAsync<engine::Sprite>(key);
}

void AssetHaveIconView::TryUpdateImage() {
    if (assetManager_ == nullptr || !currentKey_) {
        return;
    }
    // The coroutine gets its own copy of the key, because currentKey_ may change while the load
    // runs.
    ApplyWhenLoaded(engine::Ref<AssetHaveIconView>(this), LoadSprite(*assetManager_, *currentKey_),
                    *currentKey_)
        .Forget();
}

engine::Task<> AssetHaveIconView::ApplyWhenLoaded(engine::Ref<AssetHaveIconView> self,
                                                  engine::Task<std::shared_ptr<engine::Sprite>> load,
                                                  std::string key) {
    std::shared_ptr<engine::Sprite> sprite = co_await load;
    AssetHaveIconView* view = self.Get();
    // If "a" is asked for and then "b", a late "a" finds currentKey_ at "b" and is dropped.
    if (view == nullptr || sprite == nullptr || view->currentKey_ != key) {
        co_return;
    }
    if (engine::Image* image = view->iconImage_.Get()) {
        image->SetSprite(std::move(sprite));
    }
}

}  // namespace ui
