// The view factory of one scope (see IUIFactory): the scope's asset manager instantiates, the
// scope's resolver injects, so a view made by a child scope's factory gets the child's services.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Inject.h"
#include "framework/assets/IRuntimeAssetManager.h"
#include "ui/core/IUIFactory.h"

namespace ui {

class UIFactory final : public IUIFactory {
    ENGINE_TYPE_NAME(UIFactory)

public:
    using Inject = engine::Inject<framework::IRuntimeAssetManager, engine::IObjectResolver>;
    using Interfaces = engine::Interfaces<IUIFactory>;

    UIFactory(std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
              std::shared_ptr<engine::IObjectResolver> resolver);

    engine::Task<engine::Ref<UIElement>> CreateViewAsync(const ViewType& type, engine::Transform* parent,
                                                         bool atOrigin) override;
    void ReleaseView(UIElement& view) override;

private:
    static engine::Task<engine::Ref<UIElement>> Create(
        std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
        std::shared_ptr<engine::IObjectResolver> resolver, ViewType type,
        engine::Ref<engine::GameObject> parent, bool atOrigin);

    std::shared_ptr<framework::IRuntimeAssetManager> assetManager_;
    std::shared_ptr<engine::IObjectResolver> resolver_;
};

}  // namespace ui
