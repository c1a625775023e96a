// The generated content folder as the game reads it: the level and big-level configs load through
// the game's own types, level templates of Level_2 on come from packages, and the sprites the
// templates name resolve.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentSettings.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/LevelConfig.h"
#include "meta/records/BoosterData.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

// Runs the real asset system over the generated folder and compares what comes out with known
// values. Before each test the fixture registers the content types, opens the folder through a
// cache folder of its own, and shuts the system down afterwards, because Assets is global state
// that the tests would otherwise share. The tests then load by key and wait for completion, so a
// broken catalog entry, parser or package shows up as a null asset or a wrong value.
class GeneratedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        level::LevelConfig::RegisterContentType();
        level::BigLevelConfig::RegisterContentType();
        meta::BoosterData::RegisterContentType();
        auto settings = engine::ContentSettings::ForFolder(QUILLORY_GENERATED_CONTENT);
        // A fresh cache per test keeps packages fetched earlier from counting as present, which
        // would turn the download sizes checked below into 0.
        settings.cacheFolder = contenttest::FreshFolder("cache-" + contenttest::TestName());
        engine::Assets::Initialize(settings);
        contenttest::RegisterUnknownTypesAsPlain();
    }
    void TearDown() override { engine::Assets::Shutdown(); }
};

TEST_F(GeneratedContentTest, ConfigsLoadAsTheGameReadsThem) {
    auto hard = engine::Assets::LoadAssetAsync<level::LevelConfig>("Level_4").WaitForCompletion();
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->PetsToFind, 12);
    EXPECT_TRUE(hard->IsHard());
    EXPECT_EQ(hard->health, 3);
    EXPECT_EQ(hard->LevelTemplateId(), "LevelTemplate_4");
    // The asset name counts from one in four digits, so index 4 gives 0005.
    EXPECT_EQ(hard->LevelAssetName(), "0005_kitchen");
    EXPECT_EQ(hard->PetsToActivateWhistle(), 7);
    // 2048 pixels at 200 pixels per unit make 10.24 units.
    EXPECT_FLOAT_EQ(hard->HorizontalSize, 10.24f);
    EXPECT_GE(hard->PetIndexesToBeFoundLast().size(), 2u);

    auto first = engine::Assets::LoadAssetAsync<level::LevelConfig>("Level_0").WaitForCompletion();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsInfiniteHealth());
    EXPECT_EQ(first->PetsToFind, 6);

    auto big = engine::Assets::LoadAssetAsync<level::BigLevelConfig>("BigLevel_1").WaitForCompletion();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->LevelType(), level::LevelType::Big);
    EXPECT_EQ(big->PetsToFind, 42);
    EXPECT_FLOAT_EQ(big->VerticalSize, 20.48f);
    EXPECT_EQ(big->StartTimerInSeconds(), 240);
    EXPECT_EQ(big->RestoreTimeInSeconds(), 60);
    EXPECT_EQ(big->RewardCount(), 3);
    ASSERT_NE(big->RewardData(), nullptr);
    EXPECT_EQ(big->LocalizeNameKey(), "big_level_1_name");
    // An absent icon key becomes an empty string here, so it fails the comparison instead of an
    // empty optional being read.
    EXPECT_EQ(big->SmallIconKey().value_or(""), "BigLevel_1_Icon_Small");
}

TEST_F(GeneratedContentTest, LevelsFromTheThirdOnComeAsPackages) {
    // Size 0 means nothing is left to fetch; a packaged template reports more than 0 while its
    // package is not in the cache.
    EXPECT_EQ(engine::Assets::GetDownloadSizeAsync("LevelTemplate_1").WaitForCompletion(), 0);
    EXPECT_GT(engine::Assets::GetDownloadSizeAsync("LevelTemplate_2").WaitForCompletion(), 0);
    EXPECT_GT(engine::Assets::GetDownloadSizeAsync("BigLevelTemplate_0").WaitForCompletion(), 0);
    auto sprite = engine::Assets::LoadAssetAsync<engine::Sprite>("Level_1_Pet_00").WaitForCompletion();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 200.0f);
}

}  // namespace
