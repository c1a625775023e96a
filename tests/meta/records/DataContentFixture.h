// Shared set-up of the game-data tests: a content folder written by the test itself (a catalog of
// data assets), the asset system over it, a headless player and, on demand, the balance service
// loaded from the folder's "Balance" label.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/base/DataPaths.h"
#include "engine/core/Player.h"
#include "framework/balance/AssetBalanceLoader.h"
#include "framework/balance/AssetVersionProvider.h"
#include "framework/balance/BalanceService.h"
#include "framework/balance/BalanceVersion.h"

namespace datatest {

class DataContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = engine::DataPaths::PersistentDataPath() + "/content-" + info->test_suite_name() + "." +
               info->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        framework::BalanceVersion::RegisterContentType();
        AddData("BalanceVersion", "BalanceVersion", {{"versionHash", "test"}}, {});
    }

    void TearDown() override {
        if (loader != nullptr) {
            loader->Dispose();
        }
        if (versions != nullptr) {
            versions->Dispose();
        }
        balance.reset();
        engine::Assets::Shutdown();
    }

    // A data asset of the folder under `key`, written as `<key>.json`.
    void AddData(const std::string& key, const std::string& type, const nlohmann::json& body,
                 const std::vector<std::string>& labels = {"Balance"}) {
        entries.push_back({{"key", key}, {"type", type}, {"file", key + ".json"}, {"labels", labels}});
        std::ofstream(root + "/" + key + ".json") << body.dump(2);
    }

    void Start() {
        std::ofstream(root + "/catalog.json")
            << nlohmann::json{{"labels", {"Balance"}}, {"entries", entries}}.dump(2);
        auto settings = engine::ContentSettings::ForFolder(root);
        settings.cacheFolder = root + "/cache";
        engine::Assets::Initialize(settings);
    }

    // The balance service over the folder, initialized; fails the test when it does not finish.
    framework::IBalance& LoadBalance() {
        versions = std::make_shared<framework::AssetVersionProvider>();
        loader = std::make_shared<framework::AssetBalanceLoader>();
        balance = std::make_shared<framework::BalanceService>(versions, loader);
        auto init = balance->InitializeAsync();
        for (int frame = 0; frame < 20 && !init.IsCompleted(); ++frame) {
            player.StepFrame();
        }
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        if (init.IsFaulted()) {
            init.GetResult();
        }
        return *balance;
    }

    template <class T>
    std::shared_ptr<T> Load(const std::string& key) {
        return engine::Assets::LoadAssetAsync<T>(key).WaitForCompletion();
    }

    // The message of the error that failed the load of `key`; empty when it loaded.
    template <class T>
    std::string LoadError(const std::string& key) {
        auto handle = engine::Assets::LoadAssetAsync<T>(key);
        handle.WaitForCompletion();
        if (handle.Status() != engine::AsyncOperationStatus::Failed) {
            return {};
        }
        try {
            std::rethrow_exception(handle.OperationException());
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    engine::Player player;
    std::string root;
    nlohmann::json entries = nlohmann::json::array();
    std::shared_ptr<framework::AssetVersionProvider> versions;
    std::shared_ptr<framework::AssetBalanceLoader> loader;
    std::shared_ptr<framework::BalanceService> balance;
};

}  // namespace datatest
