/*
 * Runs the command provider against a small content folder written to disk by the fixture. Set-up
 * registers the data types, writes the files and the catalog and then initializes Assets; the
 * tests load by key or by label, wait in place on the returned handle and release it through the
 * provider. One of the two labelled assets is not a command, which shows how the provider filters
 * by type.
 */
#include "framework/commands/AssetCommandProvider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Directory.h"
#include "engine/base/File.h"
#include "engine/core/Player.h"
#include "framework/commands/AsyncCommandAsset.h"

namespace {

class GreetCommand : public framework::AsyncCommandAsset<> {
public:
    ENGINE_TYPE_NAME(GreetCommand)
    engine::Task<> ExecuteAsync(engine::CancellationToken) override { return {}; }
    std::string greeting;
    // Defined as a friend so that the JSON library finds it by argument-dependent lookup on the
    // command. A missing greeting becomes an empty string.
    friend void from_json(const nlohmann::json& json, GreetCommand& command) {
        command.greeting = json.value("greeting", "");
    }
};

class PlainData : public engine::ContentObject {
    friend void from_json(const nlohmann::json&, PlainData&) {}
};

// A content folder with one command asset and one plain data asset under the label "Commands".
class AssetCommandProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registered names have to match the "type" fields of the catalog below.
        engine::ContentTypes::RegisterData<GreetCommand>("GreetCommand");
        engine::ContentTypes::RegisterData<PlainData>("PlainData");
        std::string root = engine::DataPaths::PersistentDataPath() + "/command-content";
        // The root has to come into being with this call too, since the catalog is written
        // directly into it.
        engine::Directory::CreateDirectory(root + "/data");
        engine::File::WriteAllText(root + "/data/Greet.json", R"({"greeting": "hello"})");
        engine::File::WriteAllText(root + "/data/Plain.json", "{}");
        engine::File::WriteAllText(root + "/catalog.json", R"({
            "labels": ["Commands"],
            "entries": [
              {"key": "GreetCommand", "type": "GreetCommand", "file": "data/Greet.json", "labels": ["Commands"]},
              {"key": "Plain", "type": "PlainData", "file": "data/Plain.json", "labels": ["Commands"]}
            ]})");
        // Comes last, so that everything the catalog names is on disk before anything can be
        // loaded.
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(root));
    }
    void TearDown() override { engine::Assets::Shutdown(); }

    engine::Player player;
    framework::AssetCommandProvider provider;
};

TEST_F(AssetCommandProviderTest, LoadsACommandAssetByKeyAndReleasesIt) {
    auto handle = provider.LoadAssetAsync("GreetCommand");
    auto command = std::dynamic_pointer_cast<GreetCommand>(handle->WaitForCompletion());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->greeting, "hello");
    EXPECT_EQ(engine::Assets::ReferenceCount("GreetCommand"), 1);
    provider.Release(*handle);
    // Releasing through the provider ends the handle itself as well as its reference to the asset.
    EXPECT_FALSE(handle->IsValid());
    EXPECT_EQ(engine::Assets::ReferenceCount("GreetCommand"), 0);
}

TEST_F(AssetCommandProviderTest, LabelLoadHandsOverOnlyCommandsAndMissingKeysGiveNull) {
    std::vector<std::string> greetings;
    auto handle =
        provider.LoadAssetsAsync("Commands", [&](const std::shared_ptr<framework::ICommand>& command) {
            greetings.push_back(std::dynamic_pointer_cast<GreetCommand>(command)->greeting);
        });
    // A label load has no single result, so its handle answers null even on success; the commands
    // arrive through the callback.
    EXPECT_EQ(handle->WaitForCompletion(), nullptr);
    EXPECT_EQ(greetings, std::vector<std::string>{"hello"});
    provider.Release(*handle);

    // An asset that exists but is no command is answered just like a missing key.
    EXPECT_EQ(provider.LoadAssetAsync("Plain")->WaitForCompletion(), nullptr);
    EXPECT_EQ(provider.LoadAssetAsync("Missing")->WaitForCompletion(), nullptr);
}

}  // namespace
