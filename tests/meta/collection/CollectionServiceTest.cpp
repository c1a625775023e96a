/*
 * Checks how the pet collection maps a player level to pets, with lists built by hand and lists
 * loaded through the balance. A collection works out its spans and positions when it is loaded and
 * refuses a bad list there; the service then answers from those shared pets. The last pet's level
 * is the loop length: levels beyond it start over for the previous and next pet, while the count
 * of opened pets follows the real level.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "meta/collection/CollectionService.h"
#include "meta/collection/PetCollectionBalanceObject.h"
#include "tests/meta/records/DataContentFixture.h"

namespace meta {
namespace {

// OnAfterLoad has to be called by hand, since no loader runs here. It checks the list and fills
// the derived fields, and for a bad list its exception leaves through this function.
std::shared_ptr<PetCollectionBalanceObject> Collection(const std::vector<std::int32_t>& levels) {
    auto collection = std::make_shared<PetCollectionBalanceObject>();
    collection->SetName("PetCollectionBalanceObject");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        PetItemData pet;
        pet.RequireLevel = levels[i];
        pet.LocalizationNameKey = "pet_" + std::to_string(i) + "_name";
        collection->petItemsData.push_back(pet);
    }
    collection->OnAfterLoad();
    return collection;
}

// The value -1 stands for no pet and cannot be mistaken for one, as the lists compared through it
// hold only positive levels.
std::int32_t LevelOf(const std::shared_ptr<const PetItemData>& pet) {
    return pet == nullptr ? -1 : pet->RequireLevel;
}

TEST(CollectionServiceTest, AnswersOnTheLoopedWayThroughTheList) {
    CollectionService service(Collection({5, 12, 20}));
    struct Case {
        std::int32_t level;
        std::int32_t looped;
        std::int32_t previous;  // RequireLevel of the pet, -1 for none
        std::int32_t next;
        bool hasPet;
        std::int32_t opened;
    };
    // The loop length is 20. Level 27 becomes 27 % 20 = 7, between pets 5 and 12, yet all three
    // are opened because 27 itself is past 20. Level 20 becomes 0 and starts a new round with no
    // previous pet, but still has a pet of its own. Negative levels keep their sign: -25 becomes
    // -5.
    const Case cases[] = {
        {3, 3, -1, 5, false, 0},
        {5, 5, 5, 12, true, 1},
        {19, 19, 12, 20, false, 2},
        {20, 0, -1, 5, true, 3},
        {27, 7, 5, 12, false, 3},
        {40, 0, -1, 5, false, 3},
        {-3, -3, -1, 5, false, 0},
        {12, 12, 12, 20, true, 2},
        {0, 0, -1, 5, false, 0},
        {-25, -5, -1, 5, false, 0},
        {std::numeric_limits<std::int32_t>::max(), 7, 5, 12, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A value no row expects, so a call that fails to set it is noticed.
        std::int32_t looped = 12345;
        const PreviousNextPet pair = service.GetPreviousNextPet(c.level, looped);
        EXPECT_EQ(looped, c.looped);
        EXPECT_EQ(LevelOf(pair.previous), c.previous);
        EXPECT_EQ(LevelOf(pair.next), c.next);
        EXPECT_EQ(service.HasPetAt(c.level), c.hasPet);
        EXPECT_EQ(service.GetOpenedPetCountAt(c.level), c.opened);
    }
}

TEST(CollectionServiceTest, SpansPositionsAndIndexersComeFromTheList) {
    auto collection = Collection({5, 12, 20});
    CollectionService service(collection);
    ASSERT_EQ(service.Count(), 3);
    EXPECT_EQ(collection->LoopLevelCount(), 20);
    std::vector<std::int32_t> previous;
    std::vector<std::int32_t> next;
    std::vector<std::int32_t> indexes;
    for (const auto& pet : service) {
        previous.push_back(pet->ToPreviousLevel);
        next.push_back(pet->ToNextLevel);
        indexes.push_back(pet->Index);
    }
    // The distances are 12 - 5 = 7 and 20 - 12 = 8. The first pet counts from level 0, and the
    // last one's way onward wraps to the first pet, 5 levels into the next round.
    EXPECT_EQ(previous, (std::vector<std::int32_t>{5, 7, 8}));
    EXPECT_EQ(next, (std::vector<std::int32_t>{7, 8, 5}));
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{0, 1, 2}));

    // The same shared objects through every way in.
    EXPECT_EQ(service[3], service[0]);
    EXPECT_EQ(service[7], (*collection)[1]);
    EXPECT_EQ(service[0], collection->Pets().front());
    std::int32_t looped = 0;
    // Level 27 loops to 7, so the next pet is the one at 12.
    EXPECT_EQ(service.GetPreviousNextPet(27, looped).next, service[1]);
    EXPECT_THROW(service[-1], engine::ArgumentOutOfRangeException);
    EXPECT_THROW((*collection)[-4], engine::ArgumentOutOfRangeException);

    const auto& pet = *service[1];
    // The key is built from the pet's LocalizationNameKey, so renaming that changes the key too.
    EXPECT_EQ(pet.IsNotificationActiveKey(), "IsPetCollectionElementNotificationActive_pet_1_name");
    std::shared_ptr<const ui::IHaveRarity> rarity = service[2];
    EXPECT_EQ(rarity->Rarity(), ui::Rarity::Common);
}

TEST(CollectionServiceTest, AOnePetListSpansItsOwnLevelBothWays) {
    CollectionService service(Collection({7}));
    EXPECT_EQ(service[0]->ToPreviousLevel, 7);
    EXPECT_EQ(service[0]->ToNextLevel, 7);
    std::int32_t looped = 0;
    const auto pair = service.GetPreviousNextPet(7, looped);
    // The pet's level is also the loop length, so 7 % 7 = 0 and the same pet lies ahead again.
    EXPECT_EQ(looped, 0);
    EXPECT_EQ(pair.previous, nullptr);
    EXPECT_EQ(pair.next, service[0]);

    // A single pet at level 0: the loop has no length and the level stays as it is.
    CollectionService atZero(Collection({0}));
    const auto past = atZero.GetPreviousNextPet(9, looped);
    // A length of 0 leaves 9 unchanged, which puts the pet at 0 behind the player and none ahead.
    EXPECT_EQ(looped, 9);
    EXPECT_EQ(past.previous, atZero[0]);
    EXPECT_EQ(past.next, nullptr);
}

TEST(CollectionServiceTest, ListsWithoutPetsOrAscendingLevelsFailTheirLoad) {
    struct Case {
        std::vector<std::int32_t> levels;
        const char* message;
    };
    // Equal levels fail as well as falling ones. The message counts pets from 0 and names the
    // first that breaks the order: in 2, 9, 4 that is pet 2.
    const Case cases[] = {
        {{}, "Failed to load 'PetCollectionBalanceObject': it must hold at least one pet"},
        {{5, 5},
         "Failed to load 'PetCollectionBalanceObject': the pets' RequireLevel must strictly ascend, pet 1 "
         "has 5 "
         "after 5"},
        {{2, 9, 4},
         "Failed to load 'PetCollectionBalanceObject': the pets' RequireLevel must strictly ascend, pet 2 "
         "has 4 "
         "after 9"},
    };
    for (const Case& c : cases) {
        try {
            Collection(c.levels);
            // Reached only when no exception came; it records the failure and lets the remaining
            // lists run.
            ADD_FAILURE() << c.message;
        } catch (const engine::FormatException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST(CollectionServiceTest, WithoutItsBalanceObjectTheCollectionIsEmpty) {
    // The capture must exist before the service, which logs during its construction.
    engine::LogCapture log;
    CollectionService service(std::shared_ptr<const PetCollectionBalanceObject>{});
    EXPECT_EQ(log.Messages(engine::LogType::Error),
              std::vector<std::string>{
                  "Failed to find balance object 'PetCollectionBalanceObject': the pet collection is empty"});
    EXPECT_EQ(service.Count(), 0);
    EXPECT_EQ(service.begin(), service.end());
    EXPECT_FALSE(service.HasPetAt(0));
    EXPECT_EQ(service.GetOpenedPetCountAt(100), 0);
    std::int32_t looped = 0;
    const auto pair = service.GetPreviousNextPet(8, looped);
    // Without pets there is no loop length, so the level comes back unchanged.
    EXPECT_EQ(looped, 8);
    EXPECT_EQ(pair.previous, nullptr);
    EXPECT_EQ(pair.next, nullptr);
    // A different exception type from the one a negative index gives in a filled list.
    EXPECT_THROW(service[0], engine::IndexOutOfRangeException);
}

TEST(CollectionServiceTest, ModuloKeepsTheDividendsSign) {
    EXPECT_EQ(CollectionService::Modulo(27, 20), 7);
    EXPECT_EQ(CollectionService::Modulo(-27, 20), -7);
    EXPECT_EQ(CollectionService::Modulo(5, 0), 5);
    // In plain C++ both this division and the one by 0 above are undefined, so Modulo has to
    // answer them without using the operator.
    EXPECT_EQ(CollectionService::Modulo(std::numeric_limits<std::int32_t>::min(), -1), 0);
}

class CollectionLoadTest : public datatest::DataContentTest {
protected:
    void SetUp() override {
        DataContentTest::SetUp();
        // The content type is registered before a test calls Start and loads the balance.
        PetCollectionBalanceObject::RegisterContentType();
    }
};

TEST_F(CollectionLoadTest, TheServiceHandsOutTheBalancesPets) {
    AddData("PetCollectionBalanceObject", "PetCollectionBalanceObject",
            {{"petItemsData",
              {{{"RequireLevel", 2},
                {"petIcon", {{"smallIcon", "Pet_01_Small"}, {"largeIcon", "Pet_01_Large"}}},
                {"LocalizationNameKey", "pet_01_name"},
                {"LocalizationInfoKey", "pet_01_info"},
                {"rarity", "Rare"},
                {"Index", 40}},
               {{"RequireLevel", 5}, {"LocalizationNameKey", "pet_02_name"}}}}});
    Start();
    framework::IBalance& loaded = LoadBalance();
    auto collection = loaded.Get<PetCollectionBalanceObject>("PetCollectionBalanceObject");
    ASSERT_NE(collection, nullptr);
    // Built from the whole balance this time, so the service has to find its collection there
    // itself.
    CollectionService service(balance);
    ASSERT_EQ(service.Count(), 2);
    EXPECT_EQ(service[0], collection->Pets()[0]);
    const auto& first = *service[0];
    // The data says 40; loading replaces it with the position in the list.
    EXPECT_EQ(first.Index, 0);
    EXPECT_EQ(first.Rarity(), ui::Rarity::Rare);
    EXPECT_EQ(first.PetIcon()->SmallIconKey(), "Pet_01_Small");
    EXPECT_EQ(first.PetIcon()->LargeIconKey(), "Pet_01_Large");
    // The data gives no background icon, so its key is absent, not an empty string.
    EXPECT_EQ(first.BackgroundIcon()->SmallIconKey(), std::nullopt);
    EXPECT_EQ(first.LocalizationInfoKey, "pet_01_info");
    // The last pet wraps to the first one's level, 2.
    EXPECT_EQ(service[1]->ToNextLevel, 2);
}

TEST_F(CollectionLoadTest, AnUnorderedListFailsTheBalanceLoad) {
    AddData("PetCollectionBalanceObject", "PetCollectionBalanceObject",
            {{"petItemsData", {{{"RequireLevel", 9}}, {{"RequireLevel", 3}}}}});
    Start();
    // The same check as for lists built by hand, now stopping the balance load itself before any
    // service exists.
    EXPECT_EQ(LoadError<PetCollectionBalanceObject>("PetCollectionBalanceObject"),
              "Failed to load 'PetCollectionBalanceObject': the pets' RequireLevel must strictly ascend, pet "
              "1 has 3 "
              "after 9");
}

}  // namespace
}  // namespace meta
