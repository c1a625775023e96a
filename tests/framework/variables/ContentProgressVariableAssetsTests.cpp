/*
 * Runs the loading of default progress variables against real content files. A test writes a
 * catalog and data files to a folder, starts the asset system on it, and lets the loader collect
 * the labelled assets into maps by value type. The maps are then read through the loader's
 * callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "framework/variables/ContentProgressVariableAssets.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace framework {
namespace {

class ContentProgressVariableAssetsTest : public testing::SaveFolderTest {
protected:
    // A content folder whose catalog lists the given entries, each data file holding `data`.
    void MakeContent(const nlohmann::json& entries, const nlohmann::json& files) {
        // The subfolder must exist before files are written into it, and the catalog and data must
        // be on disk before the asset system is started on the folder.
        std::filesystem::create_directories(folder_ / "content" / "vars");
        engine::File::WriteAllText(PathOf("content/catalog.json"),
                                   nlohmann::json{{"entries", entries}}.dump());
        for (const auto& [file, data] : files.items()) {
            engine::File::WriteAllText(PathOf("content/" + file), data.dump());
        }
        ProgressVariableAsset::RegisterContentTypes();
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(PathOf("content")));
    }
    // The asset system is global, so it is shut down after every test. The base version has to be
    // called explicitly, since this override replaces it.
    void TearDown() override {
        engine::Assets::Shutdown();
        SaveFolderTest::TearDown();
    }
    engine::Player player_;
};

TEST_F(ContentProgressVariableAssetsTest, DefaultsComeFromTheLabelledDataAssets) {
    // The first entry's name loses its (Copy) ending and becomes the variable name. The second has
    // no name and goes by its key. The third shares a data file with the first but lacks the
    // label, so it must not show up in the defaults.
    MakeContent(nlohmann::json::array({
                    {{"key", "BigLevel"},
                     {"name", "IsBigLevelChanged(Copy)"},
                     {"type", "ProgressBoolRef"},
                     {"file", "vars/big.json"},
                     {"labels", {"ProgressVariable"}}},
                    {{"key", "DailyMissionIdPopupShown"},
                     {"type", "ProgressIntRef"},
                     {"file", "vars/daily.json"},
                     {"labels", {"ProgressVariable"}}},
                    {{"key", "Unlabelled"}, {"type", "ProgressBoolRef"}, {"file", "vars/big.json"}},
                }),
                {{"vars/big.json", {{"defaultValue", true}}}, {"vars/daily.json", {{"defaultValue", 1}}}});
    DefaultProgressVariablesLoader loader(std::make_shared<ContentProgressVariableAssets>());
    loader.Initialize();
    DefaultVariables defaults;
    loader.OnDefaultsLoaded([&](const DefaultVariables& loaded) { defaults = loaded; });
    // The pointers are still null if the callback has not run by now, so this stops the test
    // before they are dereferenced.
    ASSERT_NE(defaults.Bools, nullptr);
    EXPECT_EQ(*defaults.Bools, (OrderedDictionary<std::string, bool>{{"IsBigLevelChanged", true}}));
    EXPECT_EQ(*defaults.Ints,
              (OrderedDictionary<std::string, std::int32_t>{{"DailyMissionIdPopupShown", 1}}));
}

TEST_F(ContentProgressVariableAssetsTest, ContentWithoutTheLabelWarnsAndGivesNoDefaults) {
    MakeContent(nlohmann::json::array(), nlohmann::json::object());
    DefaultProgressVariablesLoader loader(std::make_shared<ContentProgressVariableAssets>());
    // Has to exist before Initialize, which is where the warning is logged.
    engine::LogCapture log;
    loader.Initialize();
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u);
    bool called = false;
    // The flag turns true only if the callback runs and its map is empty, so missing content must
    // still produce a usable, empty set of defaults.
    loader.OnDefaultsLoaded([&](const DefaultVariables& loaded) { called = loaded.Bools->empty(); });
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace framework
