// Pieces the tests of real views share: an event system with pointer input and a UI scope built
// with the root, UI and asset-manager installers, and the colour at the centre of a catalog sprite
// (to compare with what a view drew of it).
#pragma once

#include <cstddef>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"

namespace uitest {

// Creates the event system and a built "UIScope" object whose scope component is a TScope.
template <class TScope>
TScope& BuildUIScope() {
    auto& events = engine::GameObject::Create("EventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::PointerInputModule>();
    engine::ObjectBuildScope build;
    auto& scopeObject = engine::GameObject::Create("UIScope");
    scopeObject.AddComponent<ui::VornUIRootInstaller>().rootTemplate = ui::UIRootTemplate::Create();
    scopeObject.AddComponent<framework::AssetManagerInstaller>();
    scopeObject.AddComponent<ui::VornUIInstaller>();
    auto& scope = scopeObject.AddComponent<TScope>();
    build.Commit();
    return scope;
}

// The colour at the centre of the sprite under `key` (sprite rectangles are counted from the top).
inline engine::Color SpriteCentreColor(const std::string& key) {
    auto sprite = engine::Assets::LoadAssetAsync<engine::Sprite>(key).WaitForCompletion();
    const auto& texture = *sprite->texture;
    const int x = static_cast<int>(sprite->rect.x + sprite->rect.width / 2);
    const int y = static_cast<int>(sprite->rect.y + sprite->rect.height / 2);
    const std::size_t i = (static_cast<std::size_t>(y) * texture.width + x) * 4;
    return {texture.rgba[i] / 255.0f, texture.rgba[i + 1] / 255.0f, texture.rgba[i + 2] / 255.0f, 1.0f};
}

}  // namespace uitest
