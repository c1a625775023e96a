// Shared set-up of the asset tests: a headless player, the demo content folder with its data types
// and template builders registered, and a cache folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace contenttest {

struct BalanceVersion : engine::ContentObject {
    std::string versionHash;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BalanceVersion, versionHash)

struct DemoBalance : engine::ContentObject {
    int rewardSteps = 1;
    std::string title = "Untitled";
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DemoBalance, rewardSteps, title)

struct LevelConfig : engine::ContentObject {
    std::string levelTemplate;
    int health = 3;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelConfig, levelTemplate, health)

// Writes down the hooks it receives, in order, as "<hook>:<object>".
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public engine::Component {
public:
    Recorder() = default;

protected:
    void OnAfterLoad() override { Events().push_back("afterload:" + Name()); }
    void Awake() override { Events().push_back("awake:" + Name()); }
    void OnDestroy() override { Events().push_back("destroy:" + Name()); }
};

inline void RegisterDemoTypes() {
    engine::ContentTypes::RegisterData<BalanceVersion>("BalanceVersion");
    engine::ContentTypes::RegisterData<DemoBalance>("DemoBalance");
    engine::ContentTypes::RegisterData<LevelConfig>("LevelConfig");
    engine::ContentTypes::RegisterBuilder("PetBadge", [](const engine::LoadContext&) -> engine::GameObject& {
        auto& root = engine::GameObject::Create("PetBadge");
        root.AddComponent<Recorder>();
        engine::GameObject::Create("Icon", &root).AddComponent<Recorder>();
        auto& hidden = engine::GameObject::Create("Hidden", &root);
        hidden.AddComponent<Recorder>();
        hidden.SetActive(false);
        root.GetTransform().SetLocalPosition({2, 3, 0});
        return root;
    });
    engine::ContentTypes::RegisterBuilder(
        "Level", [](const engine::LoadContext& context) -> engine::GameObject& {
            const auto level = context.ReadJson();
            auto& root = engine::GameObject::Create("Level");
            for (const auto& item : level.at("items")) {
                auto& child = engine::GameObject::Create(item.at("name").get<std::string>(), &root);
                child.GetTransform().SetLocalPosition(
                    {item.at("x").get<float>(), item.at("y").get<float>(), 0});
            }
            return root;
        });
}

// The content folder also carries the game's own data types, which the engine and framework tests
// do not know: they load as plain objects, so label loads over the folder still run.
inline void RegisterUnknownTypesAsPlain() {
    for (const auto& entry : engine::Assets::Catalog().Entries()) {
        if (engine::ContentTypes::FindLoader(entry.type) == nullptr) {
            engine::ContentTypes::Register(entry.type, [](const engine::LoadContext&) {
                return std::make_shared<engine::ContentObject>();
            });
        }
    }
}

inline std::string ContentDir() {
    return QUILLORY_CONTENT_DIR;
}

#ifdef QUILLORY_ENGINE_FIXTURE_DIR
// The engine tests' own content folder with the demo level: its config ("Level_0"), its template
// ("LevelTemplate_0") in the package "level_0", the package's files and the packed archive.
inline std::string FixtureDir() {
    return QUILLORY_ENGINE_FIXTURE_DIR;
}
#endif

inline std::string FreshFolder(const std::string& name) {
    const std::string folder = engine::DataPaths::PersistentDataPath() + "/" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        RegisterDemoTypes();
        cache = FreshFolder("cache-" + TestName());
        Init(ContentDir());
    }
    void TearDown() override { engine::Assets::Shutdown(); }

    void Init(const std::string& contentRoot, const std::string& source = "", double downloadTimeout = 0) {
        auto settings = engine::ContentSettings::ForFolder(contentRoot);
        settings.cacheFolder = cache;
        if (downloadTimeout > 0) {
            settings.downloadTimeoutSeconds = downloadTimeout;
        }
        if (!source.empty()) {
            settings.packageSource = source;
        }
        engine::Assets::Initialize(settings);
        RegisterUnknownTypesAsPlain();
    }

    // Steps frames until the condition holds, for at most `maxFrames` frames. Downloads run on a
    // worker thread, so each frame also gives it a millisecond of real time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            player.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    engine::Player player;
    std::string cache;
};

}  // namespace contenttest
