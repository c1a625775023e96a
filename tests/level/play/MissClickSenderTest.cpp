// The background's miss sender on stepped real time: drags, the free miss, the rate limit of
// costly misses and the refill by every found pet, whoever found it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/Screen.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "engine/ui/PointerEventData.h"
#include "level/model/LevelModel.h"
#include "level/play/MissClickSender.h"

namespace level {
namespace {

class MissClickSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(540, 1200);
        engine::ContainerBuilder builder;
        engine::RegisterMessageBrokers(builder);
        container_ = builder.Build();
        itemClicked_ = container_->Resolve<engine::IPublisher<ItemClickedMsg>>();
        misses_ = container_->Resolve<engine::ISubscriber<MissClickMsg>>()->Subscribe(
            [this](const MissClickMsg& message) { published.push_back(message.WorldPosition().x); });
        auto& object = engine::GameObject::Create("Background");
        sender = &object.AddComponent<MissClickSender>();
        sender->Construct(container_->Resolve<engine::IPublisher<MissClickMsg>>(),
                          container_->Resolve<engine::ISubscriber<ItemClickedMsg>>());
    }
    void TearDown() override {
        misses_.Dispose();
        container_->Dispose();
        engine::Screen::Reset();
    }

    // A tap whose finger moved `dx` screen pixels, landing at world x `x`.
    void Tap(float x, float dx = 0.0f) {
        engine::PointerEventData data;
        data.pressPosition = {100.0f, 100.0f};
        data.releasePosition = {100.0f + dx, 100.0f};
        data.pointerCurrentRaycast.worldPosition = {x, 0.0f, 0.0f};
        sender->OnPointerClick(data);
    }
    void Found(LevelModel& model, std::int32_t id, ItemClickedMsg::Actor actor) {
        itemClicked_->Publish(
            ItemClickedMsg(model, id, HiddenItemType::Regular, {}, actor, ItemClickedMsg::Swipe::NoSwipe));
    }
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) {
            player.StepFrame(0.1);
        }
    }

    engine::Player player;
    MissClickSender* sender = nullptr;
    std::vector<float> published;

private:
    std::shared_ptr<engine::Container> container_;
    std::shared_ptr<engine::IPublisher<ItemClickedMsg>> itemClicked_;
    engine::Disposable misses_;
};

TEST_F(MissClickSenderTest, FreeCostlySuppressedAndRefilledByAnyFind) {
    // Past the first three seconds after start-up, which count as after a costly miss.
    StepSeconds(3.5);
    LevelModel model;
    Tap(1.0f);  // the free miss
    Tap(2.0f);  // costly
    StepSeconds(2.9);
    Tap(3.0f);  // within 3 s of the last costly one: ignored
    StepSeconds(0.2);
    Tap(4.0f);  // 3.1 s later: costly
    EXPECT_EQ(published, (std::vector<float>{2.0f, 4.0f}));

    // A find by a booster refills the free miss as a tap's does.
    StepSeconds(3.5);
    Found(model, 0, ItemClickedMsg::Actor::Bonus);
    Tap(5.0f);
    EXPECT_EQ(sender->FreeMissesLeft(), 0);
    Found(model, 1, ItemClickedMsg::Actor::User);
    Tap(6.0f);
    Tap(7.0f);
    EXPECT_EQ(published, (std::vector<float>{2.0f, 4.0f, 7.0f}));
}

TEST_F(MissClickSenderTest, DragsAreNoMisses) {
    StepSeconds(3.5);
    struct Case {
        float referencePixels;
        bool miss;
    };
    // The test screen is half the reference width: 6 screen pixels are 12 reference pixels.
    for (const Case& c : {Case{12.0f, false}, Case{10.0f, false}, Case{9.0f, true}}) {
        SCOPED_TRACE(c.referencePixels);
        sender->ResetMissClicks();
        sender->ResetMissClickTimout();
        StepSeconds(3.5);
        published.clear();
        Tap(1.0f, c.referencePixels / 2.0f);  // a drag keeps the free miss
        Tap(2.0f, c.referencePixels / 2.0f);
        EXPECT_EQ(published.size(), c.miss ? 1u : 0u);
    }
}

TEST_F(MissClickSenderTest, TheFirstSecondsAfterStartUpAreLetOff) {
    Tap(1.0f);
    Tap(2.0f);
    StepSeconds(2.5);
    Tap(3.0f);
    EXPECT_TRUE(published.empty());
    StepSeconds(1.0);
    Tap(4.0f);
    EXPECT_EQ(published, (std::vector<float>{4.0f}));
}

}  // namespace
}  // namespace level
