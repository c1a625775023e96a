/*
 * Checks how levels are named, how their configs take defaults and JSON values, when big levels
 * unlock, and how configs load as assets with links to other assets. The first tests work on plain
 * objects and parsed JSON and need no engine running. The load tests share a fixture that
 * registers the content types; each then adds its entries, calls Start and only after that loads.
 * Errors are compared by their full text or parameter name, so rewording a message breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/GlobalGameConfig.h"
#include "level/config/InputConfig.h"
#include "level/config/LevelConfig.h"
#include "level/config/LevelConfigExtensions.h"
#include "meta/records/BoosterData.h"
#include "tests/meta/records/DataContentFixture.h"

namespace level {
namespace {

TEST(LevelConfigExtensionsTest, LevelNames) {
    EXPECT_EQ(LevelConfigExtensions::GetLevelName(LevelType::Regular, 0), "Level_0");
    EXPECT_EQ(LevelConfigExtensions::GetLevelName(LevelType::Regular, 1234), "Level_1234");
    EXPECT_EQ(LevelConfigExtensions::GetLevelName(LevelType::Big, 7), "BigLevel_7");
    try {
        // The cast makes a value that is neither Regular nor Big; it must throw rather than fall
        // back to one of the two prefixes. ADD_FAILURE catches the case where nothing is thrown.
        LevelConfigExtensions::GetLevelName(static_cast<LevelType>(2), 1);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "levelType");
    }
}

TEST(LevelConfigExtensionsTest, LevelIndexIsTheFirstDigitRun) {
    struct Case {
        const char* name;
        std::int32_t index;
    };
    // Only the first run of digits counts, so "Level_3_v2" gives 3 and not 32 or 2. Leading zeros
    // are dropped, and the largest 32-bit value is still accepted.
    for (const Case& c : {Case{"BigLevel_7", 7}, Case{"Level_3_v2", 3}, Case{"Level_0042", 42}, Case{"7", 7},
                          Case{"BigLevel_2147483647", 2147483647}}) {
        EXPECT_EQ(LevelConfigExtensions::GetLevelIndex(c.name), c.index) << c.name;
    }
    // A name without digits and a number too large for the index fail alike: 2147483648 is one
    // past the 32-bit limit and must not wrap to a negative index, and the last name overflows
    // even 64 bits.
    for (const char* name : {"Level", "", "Level_-", "Level_2147483648", "Level_99999999999999999999"}) {
        SCOPED_TRACE(name);
        try {
            LevelConfigExtensions::GetLevelIndex(name);
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentException& error) {
            // The name is put in front unquoted, so for the empty name the message starts with a
            // space.
            EXPECT_EQ(error.Message(), std::string(name) + " do not contain level index");
            EXPECT_EQ(error.ParamName(), "levelName");
        }
    }
}

TEST(LevelConfigExtensionsTest, TemplateNamesPadTheirLeadingNumber) {
    struct Case {
        const char* name;
        const char* formatted;
    };
    // Only a number at the very start is padded, and to four digits: "7_forest" becomes
    // "0007_forest", while "forest_7" stays as it is. Longer numbers are never cut, and one too
    // large for 32 bits passes through unchanged, where GetLevelIndex would throw.
    for (const Case& c : {Case{"7_forest", "0007_forest"}, Case{"forest_7", "forest_7"}, Case{"42", "0042"},
                          Case{"007_cave", "0007_cave"}, Case{"0_a", "0000_a"}, Case{"12345_x", "12345_x"},
                          Case{"99999999999_big", "99999999999_big"}, Case{"", ""}}) {
        EXPECT_EQ(LevelConfigExtensions::FormatTemplateName(c.name), c.formatted) << c.name;
    }
}

TEST(LevelConfigTest, WhistleCountFollowsTheSetting) {
    struct Case {
        WhistleSettings settings;
        std::int32_t count;
    };
    // With 20 pets and the default delta of 5, counting from the end gives 20 - 5 = 15 and from
    // the beginning 5. Switched off gives 20 + 1 = 21, more than there are pets to find. The
    // unknown value 7 acts like counting from the beginning.
    for (const Case& c :
         {Case{WhistleSettings::CalculateFromTheEnd, 15}, Case{WhistleSettings::CalculateFromTheBeginning, 5},
          Case{WhistleSettings::OffWhistle, 21}, Case{static_cast<WhistleSettings>(7), 5}}) {
        LevelConfig config;
        config.PetsToFind = 20;
        config.whistleSettings = c.settings;
        EXPECT_EQ(config.PetsToActivateWhistle(), c.count) << static_cast<int>(c.settings);
    }
    // An unknown setting read from a file acts the same.
    auto read = nlohmann::json::parse(R"({"PetsToFind": 20, "whistleSettings": 9})").get<LevelConfig>();
    EXPECT_EQ(read.PetsToActivateWhistle(), 5);
}

TEST(LevelConfigTest, DefaultsAndKindsComeFromTheClass) {
    LevelConfig regular;
    EXPECT_EQ(regular.Difficulty, LevelDifficulty::Easy);
    EXPECT_EQ(regular.LevelTemplateId(), "");
    EXPECT_EQ(regular.PetsToFind, 0);
    EXPECT_EQ(regular.whistleSettings, WhistleSettings::CalculateFromTheEnd);
    EXPECT_EQ(regular.petsToActivateWhistleDelta, 5);
    EXPECT_FLOAT_EQ(regular.HorizontalSize, 10.24f);
    EXPECT_FLOAT_EQ(regular.VerticalSize, 10.24f);
    EXPECT_EQ(regular.health, 5);
    EXPECT_TRUE(regular.PetIndexesToBeFoundFirst().empty());
    EXPECT_TRUE(regular.PetIndexesToBeFoundLast().empty());
    EXPECT_FALSE(regular.infinityBoosters);
    EXPECT_FALSE(regular.IsInfiniteHealth());
    EXPECT_FALSE(regular.IsHard());
    EXPECT_EQ(regular.LevelType(), LevelType::Regular);
    EXPECT_EQ(regular.CollectType(), CollectType::Highlight);

    BigLevelConfig big;
    // Reading the kinds through the base reference shows that BigLevelConfig overrides them, so
    // code holding only a LevelConfig sees the right kind.
    const LevelConfig& asLevel = big;
    EXPECT_EQ(asLevel.LevelType(), LevelType::Big);
    EXPECT_EQ(asLevel.CollectType(), CollectType::Hide);
    EXPECT_EQ(big.StartTimerInSeconds(), 240);
    EXPECT_EQ(big.RestoreTimeInSeconds(), 60);
    EXPECT_EQ(big.RewardCount(), 0);
    EXPECT_EQ(big.RewardData(), nullptr);
    // An icon key that isn't set is nullopt, unlike the template id above, which defaults to an
    // empty string.
    EXPECT_EQ(big.SmallIconKey(), std::nullopt);

    InputConfig input;
    EXPECT_FLOAT_EQ(input.DragThreshold, 10);
    EXPECT_FLOAT_EQ(input.ClickThreshold, 50);
    EXPECT_FLOAT_EQ(input.zoomDamping, -1);
    EXPECT_EQ(input.minZoom, 1);
    EXPECT_FLOAT_EQ(input.dragSensitivity, 1);
    EXPECT_FLOAT_EQ(input.dragDamping, -1);
    EXPECT_FLOAT_EQ(input.dragInertia, 0);
    EXPECT_FLOAT_EQ(input.minClickAreaMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(input.maxClickAreaMultiplier, 2);
    EXPECT_EQ(input.missClickAttempts, 1);
    EXPECT_FLOAT_EQ(input.missClickTimeoutSeconds, 3);
    EXPECT_EQ(input.MissClickTemplateKey(), "");

    // A file that names only the pet count keeps every other default; kinds are never read.
    auto onlyPets = nlohmann::json::parse(R"({"PetsToFind": 12, "LevelType": "Big"})").get<LevelConfig>();
    EXPECT_EQ(onlyPets.PetsToFind, 12);
    EXPECT_EQ(onlyPets.health, 5);
    EXPECT_EQ(onlyPets.Difficulty, LevelDifficulty::Easy);
    EXPECT_EQ(onlyPets.petsToActivateWhistleDelta, 5);
    EXPECT_FLOAT_EQ(onlyPets.HorizontalSize, 10.24f);
    EXPECT_EQ(onlyPets.LevelType(), LevelType::Regular);
}

TEST(LevelConfigTest, FieldsAreReadByName) {
    auto config = nlohmann::json::parse(R"({
        "Difficulty": "Hard", "LevelTemplate": "LevelTemplate_3", "LevelTemplateName": "0003_garden",
        "PetsToFind": 30, "whistleSettings": "OffWhistle", "petsToActivateWhistleDelta": 4,
        "HorizontalSize": 20.48, "VerticalSize": 15.36, "health": -1,
        "petIndexesToBeFoundFirst": [3, 1], "petIndexesToBeFoundLast": [29], "infinityBoosters": true})")
                      .get<LevelConfig>();
    EXPECT_TRUE(config.IsHard());
    EXPECT_EQ(config.LevelTemplateId(), "LevelTemplate_3");
    EXPECT_EQ(config.LevelAssetName(), "0003_garden");
    // Switched off, the whistle ignores the delta of 4: 30 + 1 = 31.
    EXPECT_EQ(config.PetsToActivateWhistle(), 31);
    EXPECT_FLOAT_EQ(config.HorizontalSize, 20.48f);
    EXPECT_TRUE(config.IsInfiniteHealth());
    EXPECT_EQ(config.PetIndexesToBeFoundFirst(), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(config.PetIndexesToBeFoundLast(), (std::vector<std::int32_t>{29}));
    EXPECT_TRUE(config.infinityBoosters);
    // The setter replaces the list rather than adding to it, so an empty one clears the 29 read
    // from the file.
    config.SetPetIndexesToBeFoundLast({});
    EXPECT_TRUE(config.PetIndexesToBeFoundLast().empty());

    EXPECT_THROW(nlohmann::json::parse(R"({"Difficulty": "Impossible"})").get<LevelConfig>(),
                 engine::FormatException);
}

TEST(GlobalGameConfigTest, BigLevelsUnlockAtListedLevelsAndThenByInterval) {
    GlobalGameConfig config;
    config.CoreBigLevelRequiredLevel = {5, 12, 20};
    config.ExtraBigLevelRequiredLevelInterval = 10;
    // This is the number of listed levels, one past the last valid list index.
    EXPECT_EQ(config.MaxCoreBigLevelIndex(), 3);
    struct Case {
        std::int32_t index;
        std::int32_t required;
        std::int32_t looped;
    };
    // Past the list, each further index adds one interval to the last entry: index 3 needs 20 + 10
    // = 30 and index 4 needs 40. The largest index would overflow, so the result stops at the
    // 32-bit maximum. The looped index is the remainder by the list's length: 4 % 3 = 1.
    for (const Case& c : {Case{0, 5, 0}, Case{1, 12, 1}, Case{2, 20, 2}, Case{3, 30, 0}, Case{4, 40, 1},
                          Case{2147483647, 2147483647, 1}}) {
        EXPECT_EQ(config.GetBigLevelRequiredLevel(c.index), c.required) << c.index;
        EXPECT_EQ(config.GetLoopedBigLevelIndex(c.index), c.looped) << c.index;
    }
    // The remainder keeps the index's sign.
    EXPECT_EQ(config.GetLoopedBigLevelIndex(-4), -1);
    // Looping accepts a negative index, but the required level has no meaning for one and throws.
    EXPECT_THROW(config.GetBigLevelRequiredLevel(-1), engine::ArgumentOutOfRangeException);
}

TEST(GlobalGameConfigTest, AnEmptyListLeavesIndexesAndLocksBigLevels) {
    GlobalGameConfig config;
    // The error below quotes this name, so it has to be set before the lookup.
    config.SetName("GlobalGameConfig");
    // An empty list has no length to take a remainder by, so the index comes back as it is,
    // negative ones included.
    EXPECT_EQ(config.GetLoopedBigLevelIndex(4), 4);
    EXPECT_EQ(config.GetLoopedBigLevelIndex(-3), -3);
    engine::LogCapture log;
    // The 32-bit maximum stands for a level nobody reaches: the big level stays locked, and the
    // mistake is logged instead of thrown.
    EXPECT_EQ(config.GetBigLevelRequiredLevel(0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              std::vector<std::string>{"Failed to find the level of big level 0 in 'GlobalGameConfig': "
                                       "CoreBigLevelRequiredLevel is empty"});
}

// Registers the types whose names the tests pass to AddData. BoosterData is among them because a
// big level's reward links to one.
class LevelConfigLoadTest : public datatest::DataContentTest {
protected:
    void SetUp() override {
        DataContentTest::SetUp();
        LevelConfig::RegisterContentType();
        BigLevelConfig::RegisterContentType();
        meta::BoosterData::RegisterContentType();
    }
};

TEST_F(LevelConfigLoadTest, HealthThatAllowsNoPlayIsLoggedAndReadAsOne) {
    struct Case {
        const char* key;
        std::int32_t health;
        std::int32_t read;
        bool logged;
    };
    // Only -1 is a valid negative, meaning infinite health. Zero and -2 would leave nothing to
    // play with, so they are read as 1 and logged; the big level shows that the rule holds for the
    // derived type too.
    const Case cases[] = {{"Level_0", 0, 1, true},
                          {"Level_1", -2, 1, true},
                          {"Level_2", -1, -1, false},
                          {"Level_3", 1, 1, false},
                          {"BigLevel_0", 0, 1, true}};
    for (const Case& c : cases) {
        AddData(c.key, std::string(c.key).starts_with("Big") ? "BigLevelConfig" : "LevelConfig",
                {{"PetsToFind", 3}, {"health", c.health}}, {});
    }
    // All entries are in place before the content starts; the loads come after.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each case keeps one key's error out of the next key's expected list.
        engine::LogCapture log;
        // The big level is also requested as a LevelConfig, so loading by the base type has to
        // work for a derived entry.
        auto config = Load<LevelConfig>(c.key);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->health, c.read);
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{"Failed to read level config '" + std::string(c.key) +
                                                "': health " + std::to_string(c.health) +
                                                " is neither -1 (infinite) nor positive, read as 1"}
                     : std::vector<std::string>{};
        // Valid values are compared with an empty list, so a needless error fails the test as
        // well.
        EXPECT_EQ(log.Messages(engine::LogType::Error), expected);
    }
}

TEST_F(LevelConfigLoadTest, ABigLevelsRewardIsTheBalancesBoosterObject) {
    AddData("BoneBoosterData", "BoosterData",
            {{"boosterId", "Bone"}, {"smallIconRef", "BoneIcon_Small"}, {"largeIconRef", "BoneIcon_Large"}});
    AddData("BigLevel_3", "BigLevelConfig",
            {{"PetsToFind", 8},
             {"localizeNameKey", "big_level_3_name"},
             {"smallIconRef", "BigLevel3_Small"},
             {"largeIconRef", "BigLevel3_Large"},
             {"rewardData", "BoneBoosterData"},
             {"rewardCount", 2},
             {"startTimerInSeconds", 180}},
            {});
    Start();
    framework::IBalance& balance = LoadBalance();
    // The balance is loaded first, so the booster already exists when the level config links to
    // it.
    auto bone = balance.Get<meta::BoosterData>("BoneBoosterData");
    ASSERT_NE(bone, nullptr);

    // The handle is kept, unlike in the health test, because the release is checked further down.
    auto handle = engine::Assets::LoadAssetAsync<BigLevelConfig>("BigLevel_3");
    auto config = handle.WaitForCompletion();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Name(), "BigLevel_3");
    EXPECT_EQ(LevelConfigExtensions::GetLevelIndex(config->Name()), 3);
    // Compares pointers: the link must lead to the balance's own object, not to an equal copy.
    EXPECT_EQ(config->RewardData(), bone);
    EXPECT_EQ(config->RewardData()->BoosterId(), meta::BoosterId::Bone);
    EXPECT_EQ(config->RewardCount(), 2);
    EXPECT_EQ(config->StartTimerInSeconds(), 180);
    // The entry doesn't name a restore time, so the default of 60 remains beside the 180 that was
    // read.
    EXPECT_EQ(config->RestoreTimeInSeconds(), 60);
    EXPECT_EQ(config->LocalizeNameKey(), "big_level_3_name");
    EXPECT_EQ(config->SmallIconKey(), "BigLevel3_Small");
    EXPECT_EQ(config->LargeIconKey(), "BigLevel3_Large");
    // One hold belongs to the balance and one to the level config's link. The test's own shared
    // pointer in bone isn't counted.
    EXPECT_EQ(engine::Assets::ReferenceCount("BoneBoosterData"), 2);

    // Releasing the level config drops its hold on the booster; the balance keeps its own.
    engine::Assets::Release(handle);
    handle = {};
    config.reset();
    // The counts are read only after the handle and the pointer are gone and a frame has passed.
    player.StepFrame();
    EXPECT_EQ(engine::Assets::ReferenceCount("BigLevel_3"), 0);
    EXPECT_EQ(engine::Assets::ReferenceCount("BoneBoosterData"), 1);
}

TEST_F(LevelConfigLoadTest, ARewardThatIsNoBoosterFailsTheLoad) {
    // The link's target exists but has the wrong type. It is added after the entry that names it,
    // which is fine because links are followed only on loading.
    AddData("BigLevel_1", "BigLevelConfig", {{"rewardData", "BigLevel_0"}}, {});
    AddData("BigLevel_0", "BigLevelConfig", {{"PetsToFind", 2}}, {});
    // No entry with this key is added, so this load fails on a missing target rather than a wrong
    // type.
    AddData("BigLevel_2", "BigLevelConfig", {{"rewardData", "WhistleBoosterData"}}, {});
    Start();
    EXPECT_EQ(
        LoadError<BigLevelConfig>("BigLevel_1"),
        "Failed to load 'BigLevel_1': its link 'BigLevel_0' is a 'BigLevelConfig', not a 'BoosterData'");
    EXPECT_EQ(LoadError<BigLevelConfig>("BigLevel_2"),
              "Failed to load 'BigLevel_2': its link 'WhistleBoosterData' is not in the catalog");
    // The failed load must not keep a hold on the asset it linked to.
    EXPECT_EQ(engine::Assets::ReferenceCount("BigLevel_0"), 0);
}

}  // namespace
}  // namespace level
