// The magnifier's and the whistle's handling against the real level model and pet views of a
// small level, a camera that records its moves and a view test by the pets' x.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "meta/levelboosters/MagnifierBoosterHandler.h"
#include "tests/meta/levelboosters/LevelBoostersFixture.h"

namespace meta::testing {
namespace {

// Lets the two handlers pick pets and checks both the choice and the order of events through
// journals of strings. MakeLevel fills the model and lays out its views, and has to run before a
// handler is used. The subscriptions made in SetUp turn each click and whistle message into a
// journal line. The magnifier test writes its message into the camera's journal instead, so that
// camera moves and the use share one order.
class HandlersTest : public LevelBoostersFixture {
protected:
    // Pets at x = 0, 1 (fully on screen), 5.5 (partly), 8 and 9 (off screen).
    void SetUp() override {
        Build(10);
        ShowHud();
        auto container = scope->GetContainer();
        clicks = container->Resolve<engine::IPublisher<level::ItemClickedMsg>>();
        clickSubscription = container->Resolve<engine::ISubscriber<level::ItemClickedMsg>>()->Subscribe(
            [this](const level::ItemClickedMsg& msg) {
                // Reads the found flag at the moment of the click, which shows whether the click
                // came before the pet was collected.
                journal.push_back("clicked " + std::to_string(msg.ItemId()) +
                                  (model->Items()[static_cast<std::size_t>(msg.ItemId())]->IsFound().Value()
                                       ? " found"
                                       : " hidden"));
            });
        whistleSubscription = container->Resolve<engine::ISubscriber<WhistleUsedMsg>>()->Subscribe(
            [this](const WhistleUsedMsg& msg) {
                journal.push_back("whistle " + std::to_string(msg.ItemId()));
            });
    }
    void TearDown() override {
        // Both callbacks capture this, so they are ended before the base class tears down.
        clickSubscription.Dispose();
        whistleSubscription.Dispose();
        LevelBoostersFixture::TearDown();
    }
    // A pet's id is its index in xs, so id 3 stands at x = 8. The model is initialised before the
    // views are built, because they are given it.
    void MakeLevel(std::vector<std::int32_t> first = {}, std::vector<float> xs = {0, 1, 5.5f, 8, 9}) {
        auto config = std::make_shared<level::LevelConfig>();
        config->PetsToFind = static_cast<std::int32_t>(xs.size());
        config->petIndexesToBeFoundFirst = std::move(first);
        model->Initialize(FreshLine(), config);
        views->view = &LevelWithPets(xs, model, clicks);
    }

    std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> clicks;
    engine::Disposable clickSubscription;
    engine::Disposable whistleSubscription;
    std::vector<std::string> journal;
};

TEST_F(HandlersTest, TheMagnifierZoomsOutGlidesHighlightsAndCounts) {
    auto broker = std::make_shared<engine::MessageBroker<MagnifierUsedMsg>>(
        std::make_shared<engine::MessageBrokerOptions>());
    std::vector<std::pair<std::int32_t, BoosterCost>> used;
    auto subscription = broker->Subscribe([&](const MagnifierUsedMsg& msg) {
        camera->journal.push_back("used");
        used.emplace_back(msg.ItemId(), msg.BoosterCost());
    });
    MagnifierBoosterHandler handler(model, camera, views, broker, input);
    struct Row {
        BoosterCost cost;
        int magnifiers;
        int paid;
    };
    MakeLevel({3});
    // Both rows run on one level, so the counts add up: the second use raises the total to 2 and
    // the ads count to 1.
    for (const Row& row : {Row{BoosterCost::Regular, 1, 0}, Row{BoosterCost::Ads, 2, 1}}) {
        camera->journal.clear();
        auto task = handler.UseBooster(row.cost);
        Await(task);
        // The first pet of the to-be-found-first list while it is hidden, then the model's choice.
        const std::int32_t id = used.back().first;
        if (row.cost == BoosterCost::Regular) {
            EXPECT_EQ(id, 3);
            EXPECT_EQ(camera->journal, (std::vector<std::string>{"zoom out", "move 8 0.2", "used"}));
        }
        EXPECT_TRUE(model->Items()[static_cast<std::size_t>(id)]->IsHighlighted().Value());
        EXPECT_EQ(used.back().second, row.cost);
        EXPECT_EQ(model->CurrentData()->StatisticData->MagnifierCount, row.magnifiers);
        EXPECT_EQ(model->CurrentData()->StatisticData->MagnifierCountByAds, row.paid);
    }
    subscription.Dispose();
}

TEST_F(HandlersTest, TheWhistleTakesTheFullyVisiblePetsFirstThenTheModelsChoice) {
    MakeLevel({4});
    const double start = engine::Time::TimeSinceStart();
    auto task = whistle->UseBooster(BoosterCost::Ads);
    // At most 400 frames of 0.05 s, 20 s in all, so a stuck task fails the next check and does not
    // hang the run.
    for (int i = 0; i < 400 && !task.IsCompleted(); ++i) {
        player.StepFrame(0.05);
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // Three pets take at least 0.25 + 0.4 + 0.3 = 0.95 s each, 2.85 s together; the tiny margin
    // absorbs rounding.
    EXPECT_GE(engine::Time::TimeSinceStart() - start, 3 * (0.25 + 0.4 + 0.3) - 1e-6);
    ASSERT_EQ(journal.size(), 6u);
    // Each pet: the click while it is still hidden, then the use after the collect.
    for (std::size_t i = 0; i < 6; i += 2) {
        // The word "clicked" and its space fill indexes 0 to 7, so the id is the single character
        // at 8; this works for ids up to 9.
        const std::string id = journal[i].substr(8, 1);
        EXPECT_EQ(journal[i], "clicked " + id + " hidden");
        EXPECT_EQ(journal[i + 1], "whistle " + id);
    }
    // Odd entries are the whistle lines. Sorting them leaves open which of the two visible pets
    // goes first.
    std::vector<std::string> firstTwo{journal[1], journal[3]};
    std::sort(firstTwo.begin(), firstTwo.end());
    EXPECT_EQ(firstTwo, (std::vector<std::string>{"whistle 0", "whistle 1"}));
    // The partly visible pet is not preferred: the third is the to-be-found-first one.
    EXPECT_EQ(journal[5], "whistle 4");
    EXPECT_TRUE(whistle->IsActivate());
}

TEST_F(HandlersTest, SurplusWhistleAttemptsDoNothing) {
    MakeLevel({}, {0, 9});
    auto task = whistle->UseBooster(BoosterCost::Ads);
    for (int i = 0; i < 400 && !task.IsCompleted(); ++i) {
        player.StepFrame(0.05);
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // Three attempts meet two pets: each pet gives a click and a whistle line, 2 x 2 = 4, and the
    // third attempt adds none.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(model->CollectedItemsCount().Value(), 2);
}

}  // namespace
}  // namespace meta::testing
