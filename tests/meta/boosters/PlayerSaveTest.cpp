// The stock and the profile through the game's real save unit over a data folder of the test's
// own: a fresh install, a record saved and read back by a new run, and a saved booster entry
// whose padding bytes are not zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/File.h"
#include "meta/boosters/BoostersSaveLoad.h"
#include "meta/boosters/BoostersService.h"
#include "meta/profile/ProfileGenerator.h"
#include "meta/profile/ProfileSaveLoad.h"
#include "meta/profile/ProfileService.h"
#include "tests/app/save/SaveRun.h"
#include "tests/framework/save/SaveTestSupport.h"
#include "tests/meta/boosters/BoosterTestSupport.h"
#include "tests/meta/profile/ProfileTestSupport.h"

namespace meta {
namespace {

// One run of the game: the save side, then the game scope's stock and profile with their units.
struct GameRun {
    GameRun() {
        save.Load();
        profileSaveLoad.Initialize();
        boostersSaveLoad.Start();
    }
    ~GameRun() {
        boostersSaveLoad.Dispose();
        profileSaveLoad.Dispose();
    }

    app::testing::SaveRun save;
    std::shared_ptr<BoostersService> boosters =
        std::make_shared<BoostersService>(std::vector<std::shared_ptr<IBoosterHandler>>{});
    std::shared_ptr<ProfileService> profile = std::make_shared<ProfileService>();
    BoostersSaveLoad boostersSaveLoad{save.progress, testing::StartBalance(), boosters};
    ProfileSaveLoad profileSaveLoad{
        save.progress,
        std::make_shared<ProfileGenerator>(testing::Nicknames({"A", "B"}), testing::TenIcons()), profile};
};

class PlayerSaveTest : public framework::testing::SaveFolderTest {};

TEST_F(PlayerSaveTest, AFreshInstallStartsWithThreeAndThreeAndPlayerAndANewRunReadsTheSavedRecord) {
    {
        GameRun first;
        EXPECT_EQ(first.boosters->operator[](BoosterId::Magnifier).Value(), 3);
        EXPECT_EQ(first.boosters->operator[](BoosterId::Bone).Value(), 3);
        EXPECT_EQ(first.profile->ProfileData()->Name(), "Player");
        first.boosters->RemoveBooster(BoosterId::Magnifier, 1);
        first.boosters->AddBooster(BoosterId::Whistle, 2);
        first.profile->ChangeNickname("Kit_7");
        first.profile->ChangeIcon(testing::IconOf("icon4"));
        first.save.saveLoad.SaveProgress();
    }
    GameRun second;
    EXPECT_EQ(second.boosters->operator[](BoosterId::Magnifier).Value(), 2);
    EXPECT_EQ(second.boosters->operator[](BoosterId::Bone).Value(), 3);
    EXPECT_EQ(second.boosters->operator[](BoosterId::Whistle).Value(), 2);
    EXPECT_EQ(second.profile->ProfileData()->Name(), "Kit_7");
    EXPECT_EQ(second.profile->ProfileData()->Icon()->LargeIconKey(), "icon4_large");
    EXPECT_TRUE(second.profile->ProfileData()->IsPlayer());
}

TEST_F(PlayerSaveTest, ASavedBoosterEntryReadsPastItsPaddingBytes) {
    {
        GameRun first;
        first.boosters->RemoveBooster(BoosterId::Magnifier, 3);
        first.boosters->AddBooster(BoosterId::Bone, 2);
        first.save.saveLoad.SaveProgress();
    }
    // The Bone entry as written: kind, three padding bytes, count 5.
    const std::string path = PathOf("PlayerProgress.save");
    std::vector<std::uint8_t> bytes = engine::File::ReadAllBytes(path);
    const std::vector<std::uint8_t> entry = {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    auto found = std::search(bytes.begin(), bytes.end(), entry.begin(), entry.end());
    ASSERT_NE(found, bytes.end());
    found[1] = 0xab;
    found[2] = 0xcd;
    found[3] = 0xef;
    engine::File::WriteAllBytes(path, bytes);

    GameRun second;
    EXPECT_EQ(second.boosters->operator[](BoosterId::Bone).Value(), 5);
    EXPECT_EQ(second.boosters->operator[](BoosterId::Magnifier).Value(), 0);
}

}  // namespace
}  // namespace meta
