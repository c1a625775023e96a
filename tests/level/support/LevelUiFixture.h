// Shared set-up of the level view tests: a headless player at 540 x 1200, a content folder whose
// catalog lists the templates a test registers, and a scope with the UI root, the UI manager and
// an asset manager. A derived fixture adds its own installers before the scope is built, and may list
// data assets for the catalog.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/di/ScopeExtensions.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"
#include "ui/core/WidgetsContainer.h"

namespace leveltest {

class TestScope : public engine::LifetimeScope {
protected:
    void Configure(engine::ContainerBuilder& builder) override {
        framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
    }
};

template <class T>
engine::GameObject& PopupTemplate(const char* name) {
    auto& object = engine::GameObject::Create(name);
    engine::RectTransform::Of(object).SetFullScreenAnchors();
    object.AddComponent<engine::Canvas>().SetEnabled(false);
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<ui::WidgetsContainer>();
    object.AddComponent<T>();
    return object;
}

class LevelUiFixture : public ::testing::Test {
protected:
    using Builder = std::function<engine::GameObject&()>;

    // Registers the templates and builds the scope; `addInstallers` puts more installers on it.
    void BuildScope(const std::vector<std::pair<std::string, Builder>>& templates,
                    const std::function<void(engine::GameObject&)>& addInstallers = {}) {
        engine::Screen::SetResolution(540, 1200);
        std::string entries;
        for (const auto& [name, build] : templates) {
            engine::ContentTypes::RegisterBuilder(
                name, [build = build](const engine::LoadContext&) -> engine::GameObject& { return build(); });
            entries +=
                std::string(entries.empty() ? "" : ",") + R"({"key": ")" + name + R"(", "type": "Template"})";
        }
        const std::string root = engine::DataPaths::PersistentDataPath() + "/level-ui-content";
        std::filesystem::create_directories(root);
        for (const DataAsset& asset : DataAssets()) {
            engine::File::WriteAllText(root + "/" + asset.key + ".json", asset.json);
            entries += std::string(entries.empty() ? "" : ",") + R"({"key": ")" + asset.key +
                       R"(", "type": ")" + asset.type + R"(", "file": ")" + asset.key + R"(.json"})";
        }
        engine::File::WriteAllText(root + "/catalog.json", R"({"entries": [)" + entries + "]}");
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(root));
        engine::ObjectBuildScope build;
        auto& scopeObject = engine::GameObject::Create("Scope");
        scopeObject.AddComponent<ui::VornUIRootInstaller>().rootTemplate = ui::UIRootTemplate::Create();
        scopeObject.AddComponent<framework::AssetManagerInstaller>();
        scopeObject.AddComponent<ui::VornUIInstaller>();
        if (addInstallers) {
            addInstallers(scopeObject);
        }
        scope = &scopeObject.AddComponent<TestScope>();
    }

    // A data asset of the catalog: its key, content type (registered by then) and JSON.
    struct DataAsset {
        std::string key;
        std::string type;
        std::string json;
    };
    virtual std::vector<DataAsset> DataAssets() const { return {}; }

    void TearDown() override {
        manager.reset();
        player.Shutdown();
        engine::Assets::Shutdown();
        engine::Screen::Reset();
    }

    ui::IUIManager& Manager() {
        if (!manager) {
            manager = scope->GetContainer()->Resolve<ui::IUIManager>();
        }
        return *manager;
    }

    // Steps frames until the task completes, at most 120.
    template <class Task>
    void Await(const Task& task) {
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i) {
            player.StepFrame();
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    // Steps 1/60 s frames until the task completes, at most `frames`.
    template <class Task>
    void AwaitFrames(const Task& task, int frames = 600) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        ASSERT_TRUE(task.IsCompleted());
    }
    void StepSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            player.StepFrame(1.0 / 60.0);
        }
    }
    template <class T>
    std::shared_ptr<T> Resolve() {
        return scope->GetContainer()->Resolve<T>();
    }

    engine::Player player;
    TestScope* scope = nullptr;
    std::shared_ptr<ui::IUIManager> manager;
};

}  // namespace leveltest
