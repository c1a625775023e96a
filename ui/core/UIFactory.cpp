/*
 * Turns a view type into a live, injected view: the type's name is the asset key, the instance is
 * searched for the view, and its components are injected before the caller receives it. Failures
 * to instantiate or to find the view surface as exceptions from the awaited task.
 */
#include "ui/core/UIFactory.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "framework/di/ContainerExtensions.h"

namespace ui {

UIFactory::UIFactory(std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
                     std::shared_ptr<engine::IObjectResolver> resolver)
    : assetManager_(std::move(assetManager)), resolver_(std::move(resolver)) {}

engine::Task<engine::Ref<UIElement>> UIFactory::CreateViewAsync(const ViewType& type,
                                                                engine::Transform* parent, bool atOrigin) {
    engine::Ref<engine::GameObject> parentObject(parent != nullptr ? &parent->GetGameObject() : nullptr);
    // The static coroutine gets its own copies of the services and the type, so it doesn't depend
    // on the factory or the caller's reference while the asset loads.
    return Create(assetManager_, resolver_, type, parentObject, atOrigin);
}

engine::Task<engine::Ref<UIElement>> UIFactory::Create(
    std::shared_ptr<framework::IRuntimeAssetManager> assetManager,
    std::shared_ptr<engine::IObjectResolver> resolver, ViewType type, engine::Ref<engine::GameObject> parent,
    bool atOrigin) {
    const std::string key(type.name);
    engine::Transform* parentTransform = parent ? &parent->GetTransform() : nullptr;
    engine::Ref<engine::GameObject> instance = co_await assetManager->InstantiateAsync(key, parentTransform);
    engine::GameObject* object = instance.Get();
    if (object == nullptr) {
        throw engine::InvalidOperationException("Failed to create view '" + key + "': no instance was made");
    }
    UIElement* view = type.find(*object);
    if (view == nullptr) {
        // The instance is given back before throwing, since the caller never gets a handle to
        // release it.
        assetManager->ReleaseInstance(*object);
        throw engine::InvalidOperationException("Failed to create view '" + key + "': its template has no " +
                                                key);
    }
    engine::Ref<UIElement> result(view);
    framework::ContainerExtensions::InjectComponents(*resolver, *object);
    if (atOrigin && result) {
        result->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    co_return result;
}

void UIFactory::ReleaseView(UIElement& view) {
    assetManager_->ReleaseInstance(view.GetGameObject());
}

}  // namespace ui
