// The end of a level on the real model, health and timer: each trigger publishes the pre-end and
// end messages inside the call that moved its value, and nothing else ends a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "framework/commands/CommandInstaller.h"
#include "level/model/LevelModel.h"
#include "level/play/PlayerHealth.h"
#include "level/play/TimerService.h"
#include "level/play/end/GameLooseTrigger.h"
#include "level/play/end/GameWinTrigger.h"
#include "meta/boosters/LevelMessages.h"

namespace level {
namespace {

using Journal = std::vector<std::string>;

class EndTriggersTest : public ::testing::Test {
protected:
    // The services are singletons behind their interfaces, so the triggers and the test work on
    // the same model, health and timer. A value changed through the test's pointers is then the
    // value a trigger watches.
    void SetUp() override {
        engine::ContainerBuilder builder;
        engine::GameObject::Create("Commands").AddComponent<framework::CommandInstaller>().Configure(builder);
        builder.Register<LevelModel>(engine::Lifetime::Singleton).As<ILevelModel>();
        builder.Register<PlayerHealth>(engine::Lifetime::Singleton).As<IPlayerHealth>();
        builder.Register<TimerService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
        builder.RegisterEntryPoint<GameWinTrigger>();
        builder.RegisterEntryPoint<GameLooseTrigger>();
        engine::RegisterMessageBrokers(builder);
        container = builder.Build();
        model = container->Resolve<ILevelModel>();
        health = container->Resolve<IPlayerHealth>();
        timer = container->Resolve<ITimerService>();
        // Writes what is true at the moment of publishing: the result as a number, the misses
        // recorded so far and whether the first pet is marked found. This makes the order of
        // events inside a call visible. It reads Items()[0], so a message may only come after
        // Load() with at least one pet.
        auto note = [this](const char* what, const meta::EndLevelMsgBase& message) {
            journal.push_back(std::string(what) + " " +
                              std::to_string(static_cast<int>(message.ResultType())) + " misses " +
                              std::to_string(message.Data()->ProgressData->MissedClicks) + " found " +
                              (model->Items()[0]->IsFound().Value() ? "yes" : "no"));
        };
        // Subscribed before the first frame starts the triggers, so even a message sent at their
        // start would be noted.
        preEnd = container->Resolve<engine::ISubscriber<meta::PreEndLevelMsg>>()->Subscribe(
            [note](const meta::PreEndLevelMsg& message) { note("pre-end", message); });
        end = container->Resolve<engine::ISubscriber<meta::EndLevelMsg>>()->Subscribe(
            [note](const meta::EndLevelMsg& message) { note("end", message); });
        line = std::make_shared<app::LevelData>();
        // The journal reads the misses through this object, so it must exist before any message is
        // published.
        line->ProgressData = std::make_shared<app::LevelProgressData>();
        line->StatisticData = std::make_shared<app::LevelStatisticData>();
    }
    void TearDown() override {
        // The handlers use the fixture through this, so they are unsubscribed before the container
        // is disposed of.
        preEnd.Dispose();
        end.Dispose();
        container->Dispose();
    }
    // Call it before the first StepFrame(), so that the triggers start on loaded values. Model and
    // health share the same line object, through which a test sees the recorded misses. Health of
    // -1 means infinite.
    void Load(std::int32_t pets, std::int32_t healthPoints) {
        auto config = std::make_shared<LevelConfig>();
        config->PetsToFind = pets;
        config->health = healthPoints;
        model->Initialize(line, config);
        health->Initialize(line, *config);
    }

    engine::Player player;
    std::shared_ptr<engine::Container> container;
    std::shared_ptr<ILevelModel> model;
    std::shared_ptr<IPlayerHealth> health;
    std::shared_ptr<ITimerService> timer;
    std::shared_ptr<app::LevelData> line;
    Journal journal;
    engine::Disposable preEnd;
    engine::Disposable end;
};

TEST_F(EndTriggersTest, TheLastFindEndsTheLevelBeforeThePetIsMarkedFound) {
    Load(1, 3);
    player.StepFrame();  // the triggers start; the initial progress 0 and health 3 end nothing
    EXPECT_TRUE(journal.empty());
    model->CollectItem(0, 0.0f).Forget();
    // No frame is stepped after the collect, so both messages were published inside the call.
    // "found no" shows that the progress moves before the pet's own flag does.
    EXPECT_EQ(journal, (Journal{"pre-end 0 misses 0 found no", "end 0 misses 0 found no"}));
    // A second collect leaves the progress at 1: no second end.
    model->CollectItem(0, 0.0f).Forget();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EndTriggersTest, TheLastHeartEndsTheLevelBeforeTheMissIsRecorded) {
    Load(3, 2);
    player.StepFrame();
    health->ConfirmMissClick();
    EXPECT_TRUE(journal.empty());
    health->ConfirmMissClick();
    // Two misses were made, yet the messages say 1: the second takes health from 1 to 0 and ends
    // the level before it is counted. Once the call has returned the count is 2.
    EXPECT_EQ(journal, (Journal{"pre-end 1 misses 1 found no", "end 1 misses 1 found no"}));
    EXPECT_EQ(line->ProgressData->MissedClicks, 2);
    // At 0 a miss changes nothing and ends nothing again.
    health->ConfirmMissClick();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EndTriggersTest, InfiniteHealthNeverEndsTheLevel) {
    Load(3, -1);
    player.StepFrame();
    for (int i = 0; i < 10; ++i) {
        health->ConfirmMissClick();
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(EndTriggersTest, TheCountdownEndsTheLevelInItsTick) {
    Load(3, 3);
    // The triggers must have started before the timer runs, or they could not follow its
    // countdown.
    player.StepFrame();
    timer->StartTimer(2);
    player.StepFrames(60);
    EXPECT_TRUE(journal.empty());
    // Brings the total to 121 frames. At 60 frames a second the two seconds take 120, and one more
    // leaves room for the tick that ends the level.
    player.StepFrames(61);
    EXPECT_EQ(journal, (Journal{"pre-end 2 misses 0 found no", "end 2 misses 0 found no"}));
    // A finished countdown must stay silent: the further frames add no second pair of messages.
    player.StepFrames(120);
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace level
