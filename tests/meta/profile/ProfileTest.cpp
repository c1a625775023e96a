// The player's profile: its save unit, the opponent generator with its nickname pool, the icon
// enumeration, and the user-property tracker over the real placeholder analytics service.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/data/PlayerProgressData.h"
#include "engine/base/Random.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/ProgressManager.h"
#include "game/placeholders/PlaceholderAnalyticService.h"
#include "meta/profile/LeaderboardPlayerProfileTracker.h"
#include "meta/profile/ProfileGenerator.h"
#include "meta/profile/ProfileSaveLoad.h"
#include "meta/profile/ProfileService.h"
#include "tests/meta/profile/ProfileTestSupport.h"

namespace meta {
namespace {

using testing::IconOf;

// Names run Nick0, Nick1 and so on in ascending order without repeats, so a shuffled pool can be
// told from a fresh Pool(count), and a set of drawn names shows a repeat.
std::vector<std::string> Pool(int count) {
    std::vector<std::string> pool;
    for (int i = 0; i < count; ++i) {
        pool.push_back("Nick" + std::to_string(i));
    }
    return pool;
}

// One complete wiring of the profile classes over real parts, built afresh wherever a test needs
// an untouched pool. Members are initialized in declaration order, so icons and nicknames must
// stay above generator, and generator, service and progress above saveLoad, whose constructor
// receives them.
struct Profiles {
    explicit Profiles(std::vector<std::string> pool = Pool(5))
        : nicknames(testing::Nicknames(std::move(pool))),
          generator(std::make_shared<ProfileGenerator>(nicknames, icons)),
          saveLoad(progress, generator, service) {}

    std::shared_ptr<ProfileIconConfig> icons = testing::TenIcons();
    std::shared_ptr<ProfileNicknameConfig> nicknames;
    std::shared_ptr<ProfileGenerator> generator;
    std::shared_ptr<ProfileService> service = std::make_shared<ProfileService>();
    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();
    ProfileSaveLoad saveLoad;
};

TEST(ProfileTest, AnEmptyRecordGetsTheDefaultProfileWhichTheNextWriteSaves) {
    Profiles p;
    auto record = std::make_shared<app::PlayerProgressData>();
    // The record goes into the cache before Initialize, which then finds it without a profile and
    // fills in the default one.
    p.progress->AddToCache(record, "PlayerProgress");
    p.saveLoad.Initialize();
    ASSERT_NE(record->ProfileData, nullptr);
    // Pointer equality: the service works on the very object the record holds, not on a copy.
    EXPECT_EQ(p.service->ProfileData(), record->ProfileData);
    EXPECT_TRUE(record->ProfileData->IsPlayer());
    EXPECT_EQ(record->ProfileData->Name(), "Player");
    EXPECT_EQ(record->ProfileData->Icon()->SmallIconKey(), "default_small");
    EXPECT_EQ(record->ProfileData->Icon()->LargeIconKey(), "default_large");

    // The rename goes through the service alone; the save unit carries the new name into the next
    // written record.
    p.service->ChangeNickname("Ann");
    auto written = p.progress->WriteProgress<app::PlayerProgressData>(nullptr);
    ASSERT_NE(written->ProfileData, nullptr);
    EXPECT_EQ(written->ProfileData->Name(), "Ann");
    EXPECT_TRUE(written->ProfileData->IsPlayer());

    // Once disposed, the unit no longer contributes to a write, so the profile of the new record
    // stays null.
    p.saveLoad.Dispose();
    EXPECT_EQ(p.progress->WriteProgress<app::PlayerProgressData>(nullptr)->ProfileData, nullptr);
}

TEST(ProfileTest, AStoredTwoMemberProfileIsNotThePlayers) {
    Profiles p;
    auto record = std::make_shared<app::PlayerProgressData>();
    // The leading 0x02 announces two members, so the player flag, the third one, is missing from
    // the data and reads as false. Initialize would have given an empty record a player's profile;
    // a stored one is taken as it is.
    record->ProfileData = framework::BinaryProgressSerializer().Deserialize<ProfileData>(
        framework::ProgressData(std::vector<std::uint8_t>{0x02, 0xFF, 0xFC, 0xFF, 0xFF, 0xFF, 0x03, 0x00,
                                                          0x00, 0x00, 'B', 'o', 'b'}));
    ASSERT_NE(record->ProfileData, nullptr);
    p.saveLoad.ReadProgressAsync(record).GetResult();
    EXPECT_FALSE(p.service->ProfileData()->IsPlayer());
    EXPECT_EQ(p.service->ProfileData()->Name(), "Bob");
}

TEST(ProfileTest, OpponentsDrawDistinctNicknamesFromTheShuffledPool) {
    struct Row {
        int count;
        std::size_t expected;
    };
    // The pool holds five names, so the rows cover no draw, a part of the pool and all of it.
    const std::vector<Row> rows = {{0, 0}, {3, 3}, {5, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        // The generator reorders the pool inside the configuration, so each row starts from a new
        // one.
        Profiles p;
        // A fixed seed makes the shuffle repeatable. Without it the order check below could fail
        // by chance, since a shuffle of five names may also return the order it started with.
        engine::Random::InitState(7);
        const auto profiles = p.generator->GetUniqueOpponentProfiles(row.count);
        ASSERT_EQ(profiles.size(), row.expected);
        // The pool was shuffled, also for none, and keeps its new order.
        EXPECT_NE(p.nicknames->uniqueNicknames, Pool(5));
        std::set<std::string> names;
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            EXPECT_FALSE(profiles[i]->IsPlayer());
            // Names are taken from the front of the shuffled pool: profile i gets entry i, which
            // is what keeps them distinct.
            EXPECT_EQ(profiles[i]->Name(), p.nicknames->uniqueNicknames[i]);
            names.insert(*profiles[i]->Name());
            // Opponents' icons come from the other icons only.
            const auto key = profiles[i]->Icon()->SmallIconKey();
            EXPECT_NE(key, "default_small");
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(key->rfind("icon", 0), 0u) << *key;
        }
        EXPECT_EQ(names.size(), row.expected);
    }

    // Six names from a pool of five must fail before the shuffle, leaving the order as it was.
    Profiles p;
    auto before = p.nicknames->uniqueNicknames;
    try {
        p.generator->GetUniqueOpponentProfiles(6);
        ADD_FAILURE() << "no error";
    } catch (const engine::Exception& error) {
        EXPECT_STREQ(error.what(), "Not enough unique nicknames");
    }
    EXPECT_EQ(p.nicknames->uniqueNicknames, before);
    // A negative count is an argument error, a different type from the shortage above. The
    // generator and the nickname configuration both raise it, again without touching the pool.
    EXPECT_THROW(p.generator->GetUniqueOpponentProfiles(-1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(p.nicknames->GetUniqueNicknames(-1), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(p.nicknames->uniqueNicknames, before);
}

TEST(ProfileTest, IconsEnumerateTheDefaultFirstAndChangeIconCopiesTheKeys) {
    Profiles p;
    const auto icons = p.icons->Icons();
    ASSERT_EQ(icons.size(), 10u);
    EXPECT_EQ(icons[0]->SmallIconKey(), "default_small");
    // With the default at index 0, the nine others fill 1 to 9, so the last is icon9.
    EXPECT_EQ(icons[9]->LargeIconKey(), "icon9_large");
    // A missing default is left out, not listed as null: ten icons become nine, and none once the
    // others are cleared.
    p.icons->defaultIcon = nullptr;
    EXPECT_EQ(p.icons->Icons().size(), 9u);
    p.icons->otherIcons.clear();
    EXPECT_TRUE(p.icons->Icons().empty());

    p.service->Initialize(std::make_shared<ProfileData>(true));
    auto chosen = IconOf("chosen");
    p.service->ChangeIcon(chosen);
    // Altering the source after the change shows whether the profile kept a reference to it; the
    // keys held below are still the old ones.
    chosen->smallIcon = engine::AssetReference("changed");
    auto held = p.service->ProfileData()->Icon();
    // The profile holds a plain key record, which can be saved, and not the configuration object
    // it was given.
    EXPECT_NE(dynamic_cast<const IconData*>(held.get()), nullptr);
    EXPECT_EQ(held->SmallIconKey(), "chosen_small");
    EXPECT_EQ(held->LargeIconKey(), "chosen_large");
}

TEST(ProfileTest, TheTrackerSetsNicknameAndAvatarAtStartAndOnEachChange) {
    Profiles p;
    auto analytics = std::make_shared<game::PlaceholderAnalyticService>();
    // The profile is in place before the tracker starts, because Start reports the current
    // nickname and icon without waiting for a change.
    p.service->Initialize(p.generator->GetDefaultPlayerProfile());
    LeaderboardPlayerProfileTracker tracker(p.service, analytics);
    tracker.Start();
    using Props = std::map<std::string, std::string>;
    EXPECT_EQ(analytics->UserProperties(),
              (Props{{"user_avatar", "default_small"}, {"user_nickname", "Player"}}));

    p.service->ChangeNickname("Zed_1");
    // With an empty small key the avatar falls back to the large one, here big_only. When both are
    // present the small key wins, as icon3_small shows next.
    p.service->ChangeIcon(std::make_shared<IconData>(std::string(), std::string("big_only")));
    EXPECT_EQ(analytics->UserProperties(), (Props{{"user_avatar", "big_only"}, {"user_nickname", "Zed_1"}}));
    p.service->ChangeIcon(IconOf("icon3"));
    EXPECT_EQ(analytics->UserProperties().at("user_avatar"), "icon3_small");

    // Disposing ends the tracking: the later rename leaves the property at its last reported
    // value, Zed_1.
    tracker.Dispose();
    p.service->ChangeNickname("After");
    EXPECT_EQ(analytics->UserProperties().at("user_nickname"), "Zed_1");
}

}  // namespace
}  // namespace meta
