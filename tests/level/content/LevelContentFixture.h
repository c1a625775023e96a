// A level content folder written by the test: "Level_n" settings for n below the level count,
// each naming its template "LevelView_n". The templates of the levels listed as packaged live in
// real content packages ("level_n") under a package folder the asset system downloads from; the
// others ship in the folder. A package listed as corrupt is served with one byte changed, so its
// size matches the catalog and its SHA-256 does not.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/LevelConfig.h"
#include "tutorial/contracts/ITutorialService.h"

namespace level::testing {

class TutorialFlags : public tutorial::ITutorialService {
public:
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData>) override {}
    bool IsMainTutorialCompleted() const override { return completed; }
    bool IsMainTutorialStarted() const override { return !completed; }
    bool IsTutorialEnabled() const override { return enabled; }
    bool IsTutorialCompleted(std::string_view) const override { return completed; }

    bool enabled = false;
    bool completed = false;
};

struct LevelSet {
    int levels = 12;
    std::set<int> packaged;  // the others ship in the folder
    std::set<int> corrupt;
    int bigLevels = 0;
};

// Levels 0 and 1 ship; every later level is a package.
inline LevelSet PackagedFrom2(int levels, std::set<int> corrupt = {}) {
    LevelSet set;
    set.levels = levels;
    for (int n = 2; n < levels; ++n) {
        set.packaged.insert(n);
    }
    set.corrupt = std::move(corrupt);
    return set;
}

class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = engine::DataPaths::PersistentDataPath() + "/levels-" + info->test_suite_name() + "." +
               info->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/source");
        LevelConfig::RegisterContentType();
        BigLevelConfig::RegisterContentType();
        engine::ContentTypes::RegisterBuilder("LevelView",
                                              [](const engine::LoadContext&) -> engine::GameObject& {
                                                  auto& view = engine::GameObject::Create("LevelView");
                                                  engine::GameObject::Create("Items", &view);
                                                  return view;
                                              });
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        sink = engine::Log::AddSink([this](const engine::LogEntry& entry) { log.push_back(entry); });
    }

    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Assets::Shutdown();
    }

    // Writes the folder and its packages and starts the asset system over them.
    void Start(const LevelSet& set, const std::vector<nlohmann::json>& extraEntries = {}) {
        nlohmann::json entries = nlohmann::json::array();
        nlohmann::json packages = nlohmann::json::array();
        for (int n = 0; n < set.levels; ++n) {
            AddLevel(entries, "Level_" + std::to_string(n), "LevelConfig", n, "");
            const std::string view = "LevelView_" + std::to_string(n);
            nlohmann::json entry = {{"key", view}, {"type", "Template"}, {"builder", "LevelView"}};
            if (set.packaged.count(n) != 0) {
                const std::string package = "level_" + std::to_string(n);
                const std::string inner = R"({"entries": []})";
                std::vector<std::uint8_t> archive = engine::PackageArchive::Pack(
                    {{"catalog.json", std::vector<std::uint8_t>(inner.begin(), inner.end())},
                     {"level.json", {'{', '}'}}});
                packages.push_back({{"name", package},
                                    {"size", archive.size()},
                                    {"sha256", engine::Sha256::HexOf(archive)}});
                if (set.corrupt.count(n) != 0) {
                    archive[archive.size() / 2] ^= 0x5a;
                }
                engine::File::WriteAllBytes(root + "/source/" + package + ".qpak", archive);
                entry["package"] = package;
                entry["file"] = "level.json";
            }
            entries.push_back(entry);
        }
        for (int n = 0; n < set.bigLevels; ++n) {
            AddLevel(entries, "BigLevel_" + std::to_string(n), "BigLevelConfig", 100 + n, "LevelView_0");
        }
        for (const auto& extra : extraEntries) {
            entries.push_back(extra);
        }
        engine::File::WriteAllText(root + "/catalog.json",
                                   nlohmann::json{{"entries", entries}, {"packages", packages}}.dump(2));
        auto settings = engine::ContentSettings::ForFolder(root);
        settings.packageSource = root + "/source";
        settings.cacheFolder = root + "/cache";
        engine::Assets::Initialize(settings);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
    }

    // Steps frames until the condition holds, at most `maxFrames`. Downloads run on a worker
    // thread, so each frame also gives it a little real time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            player.StepFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // Brings packages into the cache before the test's services start.
    void Download(const std::vector<int>& levels) {
        for (int n : levels) {
            auto handle = engine::Assets::DownloadDependenciesAsync("LevelView_" + std::to_string(n));
            ASSERT_TRUE(StepUntil([&] { return handle.IsDone(); }));
            ASSERT_EQ(handle.Status(), engine::AsyncOperationStatus::Succeeded) << n;
        }
    }

    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& entry : log) {
            if (entry.message.rfind(prefix, 0) == 0) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    engine::Player player;
    std::string root;
    std::vector<engine::LogEntry> log;
    engine::Log::SinkId sink{};

private:
    void AddLevel(nlohmann::json& entries, const std::string& key, const std::string& type, int pets,
                  const std::string& view) {
        const std::string file = "levels/" + key + ".json";
        std::filesystem::create_directories(root + "/levels");
        const std::string templateKey = view.empty() ? "LevelView_" + key.substr(key.find('_') + 1) : view;
        engine::File::WriteAllText(
            root + "/" + file, nlohmann::json{{"PetsToFind", pets}, {"LevelTemplate", templateKey}}.dump());
        entries.push_back({{"key", key}, {"type", type}, {"file", file}});
    }
};

}  // namespace level::testing
