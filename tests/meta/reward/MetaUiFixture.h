// The meta views on the headless player: a 1080 x 2400 screen, an event system, a content folder
// whose catalog lists the meta game's view templates, and a scope with the UI root, the asset
// manager and the UI manager, plus what the test registers in `Configure`.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/di/Lifetime.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/di/ScopeExtensions.h"
#include "meta/reward/RewardService.h"
#include "tests/meta/reward/RewardTestSupport.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"

namespace meta::testing {

class ConfigureInstaller final : public framework::ComponentInstaller {
public:
    std::function<void(engine::ContainerBuilder&)> configure;
    void Configure(engine::ContainerBuilder& builder) override {
        if (configure) {
            configure(builder);
        }
    }
};

class MetaTestScope final : public engine::LifetimeScope {
protected:
    void Configure(engine::ContainerBuilder& builder) override {
        framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
    }
};

class MetaUiTest : public ::testing::Test {
protected:
    static constexpr int W = 1080;
    static constexpr int H = 2400;

    void SetUp() override {
        engine::Screen::SetResolution(W, H);
        const std::string root = engine::DataPaths::PersistentDataPath() + "/meta-ui-content";
        std::filesystem::create_directories(root);
        std::string entries;
        for (const std::string& key : Templates()) {
            entries +=
                std::string(entries.empty() ? "" : ",") + R"({"key": ")" + key + R"(", "type": "Template"})";
        }
        for (const DataAsset& asset : DataAssets()) {
            engine::File::WriteAllText(root + "/" + asset.key + ".json", asset.json);
            entries += std::string(entries.empty() ? "" : ",") + R"({"key": ")" + asset.key +
                       R"(", "type": ")" + asset.type + R"(", "file": ")" + asset.key + R"(.json"})";
        }
        engine::File::WriteAllText(root + "/catalog.json", R"({"entries": [)" + entries + "]}");
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(root));
        auto& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
    }
    // Builds the scope; call after setting up what `Configure` registers.
    void BuildScope() {
        engine::ObjectBuildScope build;
        auto& scopeObject = engine::GameObject::Create("GameScope");
        scopeObject.AddComponent<ui::VornUIRootInstaller>().rootTemplate = ui::UIRootTemplate::Create();
        scopeObject.AddComponent<framework::AssetManagerInstaller>();
        scopeObject.AddComponent<ui::VornUIInstaller>();
        scopeObject.AddComponent<ConfigureInstaller>().configure = [this](engine::ContainerBuilder& builder) {
            Configure(builder);
        };
        scope = &scopeObject.AddComponent<MetaTestScope>();
    }
    void TearDown() override {
        manager.reset();
        player.Shutdown();
        engine::TweenManager::Reset();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The catalog keys of the templates the test shows; they are registered as builders by then.
    virtual std::vector<std::string> Templates() const = 0;
    virtual void Configure(engine::ContainerBuilder& builder) = 0;
    // Data assets the catalog lists besides the templates, their types registered by then.
    struct DataAsset {
        std::string key;
        std::string type;
        std::string json;
    };
    virtual std::vector<DataAsset> DataAssets() const { return {}; }

    template <class T>
    std::shared_ptr<T> Resolve() {
        return scope->GetContainer()->Resolve<T>();
    }
    // Steps frames until the task completes, at most `maxFrames`.
    template <class Task>
    bool Await(const Task& task, int maxFrames = 240) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            player.StepFrame();
        }
        return task.IsCompleted();
    }
    void Step(int frames = 1) { player.StepFrames(frames); }
    // Gives the test a fresh data folder of its own (saved files land there).
    static void UseOwnDataFolder() {
        const char* root = std::getenv("QUILLORY_DATA_DIR");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto folder =
            std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path().string()) /
            (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataPaths::SetPersistentDataPath(folder.string());
    }
    // The reward track on the given save side, with its popup's rewarded videos.
    static void RegisterRewardTrack(engine::ContainerBuilder& builder, const PlayerSide& side,
                                    std::shared_ptr<TestAds> ads) {
        builder.RegisterInstance(side.levels).As<level::ILevelProgressProvider>();
        builder.RegisterInstance(side.boosters).As<IBoostersService>();
        builder.RegisterInstance(side.variables).As<framework::IProgressVariables>();
        builder.RegisterInstance(side.balance).As<framework::IBalance>();
        builder.RegisterInstance(std::move(ads)).As<ads::IAdvertisementService>();
        builder.Register<RewardService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    }
    // The pixel (x, y from the bottom left) of a full-screen frame is `expected`, within a few steps.
    static ::testing::AssertionResult Shows(const std::vector<std::uint8_t>& pixels, int x, int y,
                                            engine::Color expected) {
        const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        const int actual[3] = {pixels[i], pixels[i + 1], pixels[i + 2]};
        const float want[3] = {expected.r, expected.g, expected.b};
        for (int c = 0; c < 3; ++c) {
            if (std::abs(actual[c] - static_cast<int>(want[c] * 255 + 0.5f)) > 6) {
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << actual[0] << ","
                                                     << actual[1] << "," << actual[2];
            }
        }
        return ::testing::AssertionSuccess();
    }
    void Tap(engine::Vector2 at) {
        engine::Input::Injected().Press(at);
        player.StepFrame();
        engine::Input::Injected().Release(at);
        player.StepFrame();
    }

    engine::Player player;
    MetaTestScope* scope = nullptr;
    std::shared_ptr<ui::IUIManager> manager;
};

}  // namespace meta::testing
