// The shipped meta content, as the game loads it: the balance over the content folder holds the
// three boosters, the pet collection and the big-level table, every icon they name is a sprite of
// the right size, and every pet text key has its English text.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/audio/AudioEventTable.h"
#include "framework/balance/AssetBalanceLoader.h"
#include "framework/balance/AssetVersionProvider.h"
#include "framework/balance/BalanceService.h"
#include "framework/balance/BalanceVersion.h"
#include "level/config/GlobalGameConfig.h"
#include "meta/boosters/InitialPlayerData.h"
#include "meta/collection/CollectionService.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/collection/PetCollectionBalanceObject.h"
#include "meta/levelboosters/BoneBoosterHandler.h"
#include "meta/levelboosters/BoneBoosterStartupSettings.h"
#include "meta/levelboosters/BoosterTemplates.h"
#include "meta/levelboosters/MagnifierBoosterAttractSettings.h"
#include "meta/levelboosters/ThrowBoneBoosterView.h"
#include "meta/levelboosters/WhistleBalance.h"
#include "meta/levelboosters/WhistlePopup.h"
#include "meta/profile/InputFieldFilter.h"
#include "meta/profile/ProfileIconConfig.h"
#include "meta/profile/ProfileNicknameConfig.h"
#include "meta/records/BoosterData.h"
#include "meta/reward/RewardBalance.h"
#include "meta/reward/RewardService.h"
#include "meta/reward/RewardTemplates.h"
#include "tests/engine/assets/ContentFixture.h"
#include "ui/animation/UITweenAnimation.h"

namespace {

// Brings up a real balance over the shipped content and checks what it holds. SetUp registers the
// content types and then lets the version provider and the loader feed the balance service,
// stepping until it has finished. The tests fetch balance objects by id or load assets by key, and
// follow the icon keys they find through ExpectSprite. TearDown takes the loader and the provider
// down before the shared fixture goes.
class MetaContentTest : public contenttest::ContentTest {
protected:
    void SetUp() override {
        // After the shared set-up, whose demo types and stand-ins these replace.
        ContentTest::SetUp();
        meta::BoosterData::RegisterContentType();
        meta::InitialPlayerData::RegisterContentType();
        meta::ProfileNicknameConfig::RegisterContentType();
        meta::ProfileIconConfig::RegisterContentType();
        meta::PetCollectionBalanceObject::RegisterContentType();
        meta::RewardBalance::RegisterContentType();
        meta::RewardTemplates::Register();
        meta::CollectionTemplates::Register();
        meta::BoosterTemplates::Register();
        level::GlobalGameConfig::RegisterContentType();
        meta::MagnifierBoosterAttractSettings::RegisterContentType();
        meta::BoneBoosterStartupSettings::RegisterContentType();
        meta::WhistleBalance::RegisterContentType();
        framework::BalanceVersion::RegisterContentType();
        // All three objects are assigned before the first assertion below, because TearDown also
        // runs after a failed SetUp and uses the loader and the provider.
        versions = std::make_shared<framework::AssetVersionProvider>();
        loader = std::make_shared<framework::AssetBalanceLoader>();
        balance = std::make_shared<framework::BalanceService>(versions, loader);
        auto init = balance->InitializeAsync();
        // Initialization moves on while the fixture steps, so the test steps until the task ends
        // instead of blocking on it. The 20 limits the wait, so a load that hangs becomes a
        // failure.
        ASSERT_TRUE(StepUntil([&] { return init.IsCompleted(); }, 20));
        // A task that failed or was cancelled counts as completed too, hence the separate check
        // for success.
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    void TearDown() override {
        // Reverse order of creation, and before the shared tear-down, so that neither still works
        // with the content system once that is gone.
        loader->Dispose();
        versions->Dispose();
        ContentTest::TearDown();
    }

    // Loads the sprite and checks it is `size` pixels square.
    void ExpectSprite(const std::optional<std::string>& key, int size) {
        // Comes first because the key is dereferenced on the next line. A failure returns from
        // this helper alone, and the calling test goes on.
        ASSERT_TRUE(key.has_value());
        SCOPED_TRACE(*key);
        auto handle = engine::Assets::LoadAssetAsync<engine::Sprite>(*key);
        auto sprite = handle.WaitForCompletion();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect.width, size);
        EXPECT_EQ(sprite->rect.height, size);
        engine::Assets::Release(handle);
    }

    std::shared_ptr<framework::AssetVersionProvider> versions;
    std::shared_ptr<framework::AssetBalanceLoader> loader;
    std::shared_ptr<framework::BalanceService> balance;
};

TEST_F(MetaContentTest, BoostersHaveTheirKindsAndIcons) {
    const std::map<std::string, meta::BoosterId> expected = {
        {"MagnifierBoosterData", meta::BoosterId::Magnifier},
        {"BoneBoosterData", meta::BoosterId::Bone},
        {"WhistleBoosterData", meta::BoosterId::Whistle}};
    // The id is both the balance key and what the object must report about itself, so an asset
    // stored under another booster's id is caught, and so is a wrong kind.
    for (const auto& [id, kind] : expected) {
        SCOPED_TRACE(id);
        auto data = balance->Get<meta::BoosterData>(id);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Id(), id);
        EXPECT_EQ(data->BoosterId(), kind);
        ExpectSprite(data->SmallIconKey(), 64);
        ExpectSprite(data->LargeIconKey(), 256);
    }
}

TEST_F(MetaContentTest, ANewPlayerStartsWithThreeMagnifiersAndThreeBones) {
    auto initial = balance->Get<meta::InitialPlayerData>("InitialPlayerData");
    ASSERT_NE(initial, nullptr);
    // Copied into a vector of pairs so that one comparison covers the order, the amounts and the
    // length: a third starting booster would fail just like a missing one.
    std::vector<std::pair<meta::BoosterId, std::int32_t>> stock(initial->startBoosters.begin(),
                                                                initial->startBoosters.end());
    EXPECT_EQ(stock, (std::vector<std::pair<meta::BoosterId, std::int32_t>>{{meta::BoosterId::Magnifier, 3},
                                                                            {meta::BoosterId::Bone, 3}}));
}

TEST_F(MetaContentTest, TheInLevelBoostersHaveTheirBalanceAndText) {
    auto attract = balance->Get<meta::MagnifierBoosterAttractSettings>("MagnifierBoosterAttractSettings");
    ASSERT_NE(attract, nullptr);
    // Hard and normal levels are authored with the same delays, so both go through the same
    // numbers.
    for (bool hard : {false, true}) {
        EXPECT_FLOAT_EQ(attract->GetFirstDelayInLevel(hard), 10.0f);
        EXPECT_FLOAT_EQ(attract->GetOtherDelaysInLevel(hard), 20.0f);
        EXPECT_FLOAT_EQ(attract->GetNoDragDuration(hard), 2.0f);
    }
    auto bones = balance->Get<meta::BoneBoosterStartupSettings>("BoneBoosterStartupSettings");
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(bones->AutomaticUsesAtLevelStartCount, 3);
    EXPECT_FLOAT_EQ(bones->BeforeAutomaticUseAtLevelStartDelay, 0.5f);
    EXPECT_FLOAT_EQ(bones->BetweenAutomaticUsesAtLevelStartDelay, 0.4f);
    auto whistle = balance->Get<meta::WhistleBalance>("WhistleBalance");
    ASSERT_NE(whistle, nullptr);
    EXPECT_FLOAT_EQ(whistle->LifeTime(), 10.0f);
    EXPECT_EQ(whistle->PetsForSearchCount(), 3);
    std::ifstream stringsFile(contenttest::ContentDir() + "/data/strings/Game.en.json");
    // Parsing throws when the file is missing or malformed, which the test framework reports as a
    // failure of this test.
    const auto strings = nlohmann::json::parse(stringsFile);
    // A missing key yields the empty default and so shows up as a plain mismatch, not as an
    // exception.
    EXPECT_EQ(strings.value("video_not_loaded", ""), "Video is not available. Try again later.");
}

TEST_F(MetaContentTest, ProfileNicknamesAreDistinctValidNamesAndEveryAvatarIsASprite) {
    auto nicknameHandle =
        engine::Assets::LoadAssetAsync<meta::ProfileNicknameConfig>("ProfileNicknameConfig");
    auto nicknames = nicknameHandle.WaitForCompletion();
    ASSERT_NE(nicknames, nullptr);
    EXPECT_EQ(nicknames->GetDefaultNickname(), "Player");
    // Fixed before the names are gathered, so that a smaller set at the end can only mean
    // duplicates: 60 names with one repeated leave 59.
    ASSERT_EQ(nicknames->uniqueNicknames.size(), 60u);
    std::set<std::string> distinct;
    for (const std::string& name : nicknames->uniqueNicknames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        // Counts bytes, which equals the number of characters as long as the names are plain
        // ASCII.
        EXPECT_LE(name.size(), 12u);
        for (char c : name) {
            // Each character is offered alone to an empty field, and a returned zero character
            // means it was refused. The cast matters where char is signed: a byte above 127 would
            // otherwise turn negative and widen to a huge code point.
            EXPECT_NE(meta::InputFieldFilter::Validate("", 0, static_cast<unsigned char>(c)), U'\0');
        }
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 60u);
    engine::Assets::Release(nicknameHandle);

    auto iconHandle = engine::Assets::LoadAssetAsync<meta::ProfileIconConfig>("ProfileIconConfig");
    auto icons = iconHandle.WaitForCompletion();
    ASSERT_NE(icons, nullptr);
    ASSERT_NE(icons->GetDefaultIcon(), nullptr);
    const auto all = icons->Icons();
    ASSERT_EQ(all.size(), 10u);
    std::set<std::string> keys;
    for (const auto& icon : all) {
        ExpectSprite(icon->SmallIconKey(), 64);
        ExpectSprite(icon->LargeIconKey(), 256);
        // ExpectSprite has already reported a missing key but does not end this loop, so the
        // optional may still be empty here. The fallback avoids dereferencing it, and icons
        // without a key collapse into one entry.
        keys.insert(icon->SmallIconKey().value_or(""));
    }
    // Ten icons with ten different small keys: two avatars sharing a picture would leave nine.
    EXPECT_EQ(keys.size(), 10u);
    engine::Assets::Release(iconHandle);
}

TEST_F(MetaContentTest, ThePetCollectionPassesItsChecksAndHasItsTexts) {
    auto collection = balance->Get<meta::PetCollectionBalanceObject>("PetCollectionBalanceObject");
    ASSERT_NE(collection, nullptr);
    // Built on the loaded balance, so the walk below goes through the pets in the order the
    // service gives them, not through the raw asset.
    meta::CollectionService service(balance);
    ASSERT_EQ(service.Count(), 10);

    std::ifstream file(contenttest::ContentDir() + "/data/strings/Game.en.json");
    const auto texts = nlohmann::json::parse(file);

    std::vector<std::int32_t> levels;
    std::map<ui::Rarity, int> rarities;
    std::set<std::string> keys;
    for (const auto& pet : service) {
        levels.push_back(pet->RequireLevel);
        ++rarities[pet->Rarity()];
        // The index counts from 0 and the text keys from 01 with two digits: index 0 gives "01",
        // index 8 gives "09" and index 9 gives "10", where the padding stops.
        const std::string number = (pet->Index < 9 ? "0" : "") + std::to_string(pet->Index + 1);
        EXPECT_EQ(pet->LocalizationNameKey, "pet_" + number + "_name");
        EXPECT_EQ(pet->LocalizationInfoKey, "pet_" + number + "_info");
        keys.insert(pet->LocalizationNameKey);
        keys.insert(pet->LocalizationInfoKey);
        for (const auto& key : {pet->LocalizationNameKey, pet->LocalizationInfoKey}) {
            // Must be fatal, because `at` on the next line throws for a key that is not there.
            ASSERT_TRUE(texts.contains(key)) << key;
            EXPECT_FALSE(texts.at(key).get<std::string>().empty()) << key;
        }
        ExpectSprite(pet->PetIcon()->SmallIconKey(), 64);
        ExpectSprite(pet->PetIcon()->LargeIconKey(), 256);
        ExpectSprite(pet->BackgroundIcon()->SmallIconKey(), 64);
        ExpectSprite(pet->BackgroundIcon()->LargeIconKey(), 256);
    }
    // Compared as a list in the service's order, so this also proves that the pets come sorted by
    // the level they require.
    EXPECT_EQ(levels, (std::vector<std::int32_t>{2, 5, 9, 14, 20, 27, 35, 44, 54, 65}));
    // Ten pets with a name and an info key each make 20; a key used twice would leave fewer.
    EXPECT_EQ(keys.size(), 20u);
    // The counts add up to the ten pets, 4 + 3 + 2 + 1, and a pet of a rarity not listed here
    // would add an entry and fail the comparison.
    EXPECT_EQ(rarities, (std::map<ui::Rarity, int>{{ui::Rarity::Common, 4},
                                                   {ui::Rarity::Uncommon, 3},
                                                   {ui::Rarity::Rare, 2},
                                                   {ui::Rarity::Epic, 1}}));
    // Equal to the level of the last pet in the list above, so moving that pet means changing both
    // numbers.
    EXPECT_EQ(collection->LoopLevelCount(), 65);
}

TEST_F(MetaContentTest, TheRewardTrackPassesItsChecksAndItsWalkHolds) {
    auto track = balance->Get<meta::RewardBalance>(meta::RewardBalance::BALANCE_ID);
    ASSERT_NE(track, nullptr);
    // Fatal because the lines below index both entries.
    ASSERT_EQ(track->Rewards.size(), 2u);
    EXPECT_EQ(track->Rewards[0]->LevelsCount, 3);
    EXPECT_EQ(track->Rewards[0]->BoosterId(), meta::BoosterId::Bone);
    EXPECT_EQ(track->Rewards[0]->BoostersCount, 2);
    EXPECT_EQ(track->Rewards[1]->Number, 1);
    EXPECT_EQ(track->Rewards[1]->BoosterId(), meta::BoosterId::Magnifier);
    EXPECT_EQ(track->Rewards[1]->SmallIconKey(), "MagnifierBoosterIcon_Small");
    // Steps end at 3, 8, 11, 16, ... while nothing was taken there yet.
    for (std::int32_t end : {3, 8, 11, 16}) {
        // With the last argument one below the end, the step still ends there; once it equals the
        // end, the walk must move on to a later step. For 8: FindStep with 8 and 7 ends at 8,
        // while FindStep with 8 and 8 ends beyond it. The ends come from step lengths 3 and 5
        // taken in turn: 3, 3 + 5 = 8, 8 + 3 = 11, 11 + 5 = 16.
        EXPECT_EQ(meta::RewardService::FindStep(*track, end, end - 1).end, end);
        EXPECT_GT(meta::RewardService::FindStep(*track, end, end).end, end);
    }
}

TEST_F(MetaContentTest, TheMetaViewsAreTemplatesThatBuild) {
    for (const char* key : {"RewardPopup", "PetCollectionPopup", "PetCollectionListPopup",
                            "PetCollectionListElement", "PetCollectionListElementPopup"}) {
        SCOPED_TRACE(key);
        auto handle = engine::Assets::LoadAssetAsync<engine::GameObjectTemplate>(key);
        auto view = handle.WaitForCompletion();
        ASSERT_NE(view, nullptr);
        engine::GameObject& object = view->Instantiate();
        // The root object bears the key as its name, so a template registered under another view's
        // key is caught here.
        EXPECT_EQ(object.Name(), key);
        // The instance is destroyed before the handle of the template it was built from is
        // released.
        engine::Object::Destroy(&object);
        engine::Assets::Release(handle);
    }
    std::ifstream file(contenttest::ContentDir() + "/data/strings/Game.en.json");
    EXPECT_EQ(nlohmann::json::parse(file).value("empty_dog_name", ""), "???") << "a locked pet's name";
}

TEST_F(MetaContentTest, TheBoostersViewsBuildWithTheirAnimationsAndSound) {
    auto bone = engine::Assets::LoadAssetAsync<engine::GameObjectTemplate>("BoneBooster");
    auto boneTemplate = bone.WaitForCompletion();
    ASSERT_NE(boneTemplate, nullptr);
    engine::GameObject& thrown = boneTemplate->Instantiate();
    auto* view = thrown.GetComponent<meta::ThrowBoneBoosterView>();
    ASSERT_NE(view, nullptr);
    // These references are wired by the template, and one left empty would not stop it from
    // building, so they are checked by themselves.
    EXPECT_TRUE(view->throwTarget && view->showAnimation && view->throwAnimation);
    // The view refers to the animation through a more general type, and the duration is read from
    // the tween type. The cast gives null for another kind of animation, which the next line turns
    // into a failure.
    auto* flight = dynamic_cast<ui::UITweenAnimation*>(view->throwAnimation.Get());
    ASSERT_NE(flight, nullptr);
    // The duration is content and the delay is a constant in code, so changing one requires
    // changing the other.
    EXPECT_FLOAT_EQ(flight->Duration(), meta::BoneBoosterHandler::COLLECT_DELAY)
        << "the bone lands as its pet shows found";
    engine::Object::Destroy(&thrown);
    engine::Assets::Release(bone);

    auto popup = engine::Assets::LoadAssetAsync<engine::GameObjectTemplate>("WhistlePopup");
    auto popupTemplate = popup.WaitForCompletion();
    ASSERT_NE(popupTemplate, nullptr);
    engine::GameObject& shown = popupTemplate->Instantiate();
    auto* whistle = shown.GetComponent<meta::WhistlePopup>();
    ASSERT_NE(whistle, nullptr);
    // As with the bone, the popup would build without this reference, so building alone does not
    // prove that it is set.
    EXPECT_TRUE(whistle->whistleHideAnimation);
    engine::Object::Destroy(&shown);
    engine::Assets::Release(popup);

    // The sound key is a constant in code while the table is content, so a rename on either side
    // shows up here.
    EXPECT_NE(
        engine::AudioEventTable::LoadContent("AudioEvents").Find(meta::BoosterTemplates::WHISTLE_SHOW_SOUND),
        nullptr);
}

TEST_F(MetaContentTest, BigLevelsUnlockAtTheAuthoredLevels) {
    auto config = balance->Get<level::GlobalGameConfig>("GlobalGameConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->CoreBigLevelRequiredLevel, (std::vector<std::int32_t>{5, 12, 20}));
    EXPECT_EQ(config->ExtraBigLevelRequiredLevelInterval, 10);
    // The index counts from 0. The authored table covers 0 to 2 with 5, 12 and 20, and beyond it
    // each big level adds the interval to the last entry: index 3 gives 30 and index 4 gives 20 +
    // 2 * 10 = 40.
    EXPECT_EQ(config->GetBigLevelRequiredLevel(4), 40);
}

}  // namespace
