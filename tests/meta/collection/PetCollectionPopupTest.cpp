// The pet card popup on stepped frames with its shipped template: the bar moving up by a level,
// the new-pet celebration that ignores taps until it is ready and restores the speed-up, the same
// target twice, forced jumps, and the star row's layout and switching.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/collection/CollectionTemplates.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/collection/PetCollectionStarView.h"
#include "tests/meta/collection/CollectionTestSupport.h"
#include "tests/meta/reward/MetaUiFixture.h"
#include "ui/animation/AnimationSpeedBooster.h"

namespace meta {
namespace {

class PetCollectionPopupTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        CollectionTemplates::Register();
        MetaUiTest::SetUp();
        BuildScope();
        manager = Resolve<ui::IUIManager>();
    }
    std::vector<std::string> Templates() const override { return {"PetCollectionPopup"}; }
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(booster).As<ui::IAnimationSpeedBooster>();
    }
    // Shows the card for the player at `level`, as the lobby does.
    PetCollectionPopup& ShowAt(std::int32_t level) {
        std::int32_t looped = 0;
        PreviousNextPet pets = collection->GetPreviousNextPet(level, looped);
        PetCollectionData data;
        data.TargetLoopedLevel = looped;
        data.TargetLoopedPetData = pets.next;
        data.OnShowComplete = [this] { hooks.push_back("show complete"); };
        data.OnHideComplete = [this] { hooks.push_back("hide complete"); };
        auto shown = manager->ShowPopupAsync<PetCollectionPopup, PetCollectionData>(data);
        EXPECT_TRUE(Await(shown));
        return *shown.GetResult();
    }
    std::string Card(PetCollectionPopup& popup) {
        return popup.Card()->PetLocalizationNameKey().Value() + " " + popup.Card()->ProgressText().Value();
    }

    std::shared_ptr<CollectionService> collection = testing::PetsAt({5, 12, 20});
    std::shared_ptr<ui::AnimationSpeedBooster> booster = std::make_shared<ui::AnimationSpeedBooster>();
    std::vector<std::string> hooks;
};

TEST_F(PetCollectionPopupTest, AReachedPetCelebratesUntilATapAfterItIsReadyThenTheNextPetStartsEmpty) {
    PetCollectionPopup& first = ShowAt(4);
    ASSERT_TRUE(Await(first.PlayProgressAnimation(true)));
    EXPECT_EQ(Card(first), "pet_5_name 4/5");

    booster->BoosAnimationSpeed();
    PetCollectionPopup& popup = ShowAt(5);
    EXPECT_EQ(&popup, &first) << "the popup lives for the run";
    auto progress = popup.PlayProgressAnimation(false);
    int frames = 0;
    while (!popup.IsContentUpdating().Value() && frames++ < 60) {
        Step();
    }
    EXPECT_EQ(Card(popup), "pet_5_name 4/5") << "the text waits for the bar";
    while (!popup.IsBackgroundBlock().Value() && frames++ < 120) {
        Step();
    }
    EXPECT_EQ(Card(popup), "pet_5_name 5/5");
    EXPECT_EQ(hooks, std::vector<std::string>{"show complete"});
    EXPECT_FALSE(booster->IsBoosting()) << "the celebration plays at normal speed";

    // Taps while the celebration plays are dropped.
    popup.BackgroundTap();
    Step(5);
    popup.BackgroundTap();
    while (!popup.IsBackgroundClickAvailable() && frames++ < 240) {
        Step();
    }
    Step(10);
    ASSERT_TRUE(popup.IsBackgroundClickAvailable()) << "still waiting for a tap";
    popup.BackgroundTap();
    ASSERT_TRUE(Await(progress));
    EXPECT_EQ(hooks, (std::vector<std::string>{"show complete", "hide complete"}));
    EXPECT_TRUE(booster->IsBoosting()) << "the speed-up is back";
    EXPECT_FALSE(popup.IsBackgroundBlock().Value());
    EXPECT_EQ(Card(popup), "pet_12_name 0/7");
    booster->ResetAnimationSpeed();
}

TEST_F(PetCollectionPopupTest, TheSameTargetTwiceChangesNothingAndAForcedJumpKeepsThePet) {
    PetCollectionPopup& popup = ShowAt(6);
    ASSERT_TRUE(Await(popup.PlayProgressAnimation(true)));
    EXPECT_EQ(Card(popup), "pet_12_name 1/7");

    std::vector<bool> updating;
    auto watch =
        popup.IsContentUpdating().SubscribeWithoutInitial([&](const bool& on) { updating.push_back(on); });
    ShowAt(6);
    ASSERT_TRUE(Await(popup.PlayProgressAnimation(false)));
    ASSERT_TRUE(Await(popup.PlayProgressAnimation(true)));
    EXPECT_TRUE(updating.empty());
    EXPECT_EQ(Card(popup), "pet_12_name 1/7");

    // A win moves the bar by one level, animated.
    ShowAt(7);
    ASSERT_TRUE(Await(popup.PlayProgressAnimation(false)));
    EXPECT_EQ(updating, (std::vector<bool>{true, false}));
    EXPECT_EQ(Card(popup), "pet_12_name 2/7");

    // The lobby entered another way jumps; the pet on the card is not swapped by a jump.
    ShowAt(23);
    ASSERT_TRUE(Await(popup.PlayProgressAnimation(true)));
    EXPECT_EQ(Card(popup), "pet_12_name 3/5");
    EXPECT_EQ(popup.CurrentLoopedLevel(), 3);
    watch.Dispose();
}

TEST_F(PetCollectionPopupTest, TheStarRowFansOutAndSwitchesStarsInOrder) {
    auto& holder = engine::GameObject::Create("Holder");
    PetCollectionStarView& row = CollectionTemplates::BuildStarRow(holder);
    struct Case {
        int total;
        std::vector<float> angles;
    };
    const Case cases[] = {{3, {-18, 0, 18}}, {2, {-9, 9}}, {4, {-27, -9, 9, 27}}, {1, {0}}};
    for (const Case& c : cases) {
        row.ShowForce({0, c.total});
        std::vector<float> angles;
        for (const auto& star : row.Stars()) {
            if (star->GetGameObject().ActiveSelf()) {
                angles.push_back(star->Angle());
            }
        }
        EXPECT_EQ(angles, c.angles) << c.total;
    }

    std::vector<std::string> events;
    for (std::size_t i = 0; i < row.Stars().size(); ++i) {
        row.Stars()[i]->OnEnabled().AddListener(
            [&events, i] { events.push_back("on " + std::to_string(i)); });
        row.Stars()[i]->OnDisabled().AddListener(
            [&events, i] { events.push_back("off " + std::to_string(i)); });
    }
    row.OnStarAppeared().AddListener([&events] { events.push_back("appeared"); });
    // Three of three on: one after the other 0.1 s apart, then the 0.5 s finish.
    row.ShowWithAnimation({3, 3});
    Step(8);  // 0.1 s is six frames at 60 a second
    EXPECT_EQ(events, std::vector<std::string>{"on 0"});
    Step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"on 0", "on 1", "on 2"}));
    Step(15);
    EXPECT_EQ(events.size(), 3u) << "waiting the finish delay";
    ASSERT_TRUE(Await(row.Switching()));
    EXPECT_EQ(events.back(), "appeared");

    // Down to one: switched off from the end; the star already on costs nothing; no finish delay.
    events.clear();
    row.ShowWithAnimation({1, 3});
    ASSERT_TRUE(Await(row.Switching(), 30));
    EXPECT_EQ(events, (std::vector<std::string>{"off 2", "off 1", "appeared"}));
    events.clear();
    row.ShowWithAnimation({1, 3});
    EXPECT_TRUE(row.Switching().IsCompleted()) << "nothing to change";
    EXPECT_EQ(events, std::vector<std::string>{"appeared"});
}

}  // namespace
}  // namespace meta
