// The tests' base over a level content folder (LevelContentFolder.h): a headless player, the
// log captured, and frames stepped with a little real time for the download worker.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "tests/level/content/LevelContentFolder.h"

namespace level::testing {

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
        StartLevelContent(root, set, extraEntries);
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
};

}  // namespace level::testing
