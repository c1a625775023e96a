// Shows the icon of an `IHaveIcon` record in an image, loading the sprite by asset key through
// the scope's asset manager. A key is loaded once: the same key again changes nothing, and a
// record without the key it needs (small or large) keeps the image and the current key. A key
// given before the view is injected is remembered and loaded at injection.
//
// Loads are not awaited and never released here (the asset manager releases them with its
// scope). A sprite is applied only while its key is still the current one, so a slow load of an
// older key never replaces the icon asked for last; until a load completes the image keeps its
// previous sprite, and a key that fails to load leaves it as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/ui/Image.h"
#include "framework/assets/IRuntimeAssetManager.h"
#include "framework/di/IInjectableComponent.h"
#include "ui/components/IHaveIcon.h"
#include "ui/components/UIViewComponent.h"

namespace ui {

class AssetHaveIconView : public UIViewComponentT<IHaveIcon>, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(AssetHaveIconView)

public:
    ENGINE_INJECT_CONSTRUCT(framework::IRuntimeAssetManager)
    void Construct(std::shared_ptr<framework::IRuntimeAssetManager> assetManager);

    using UIViewComponentT<IHaveIcon>::UpdateView;
    void UpdateView(const IHaveIcon& data) override;

    const std::optional<std::string>& CurrentKey() const { return currentKey_; }
    engine::Image* IconImage() const { return iconImage_.Get(); }
    void SetIconImage(engine::Image* image) { iconImage_ = image; }
    void SetIsLargeIcon(bool value) { isLargeIcon_ = value; }

protected:
    // The load of one key; a test can stand in for the asset system here.
    virtual engine::Task<std::shared_ptr<engine::Sprite>> LoadSprite(
        framework::IRuntimeAssetManager& assetManager, const std::string& key);

private:
    void TryUpdateImage();
    static engine::Task<> ApplyWhenLoaded(engine::Ref<AssetHaveIconView> self,
                                          engine::Task<std::shared_ptr<engine::Sprite>> load,
                                          std::string key);

    engine::Ref<engine::Image> iconImage_;
    bool isLargeIcon_ = false;
    std::shared_ptr<framework::IRuntimeAssetManager> assetManager_;
    std::optional<std::string> currentKey_;
};

}  // namespace ui
