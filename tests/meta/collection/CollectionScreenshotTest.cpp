// The collection views with their shipped templates drawn offscreen, a few pixels each: the pet
// card in the middle of its celebration and the grid with locked and opened pets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/collection/PetCollectionListPopup.h"
#include "meta/collection/PetCollectionPopup.h"
#include "tests/meta/collection/CollectionTestSupport.h"
#include "tests/meta/reward/MetaUiFixture.h"
#include "ui/animation/AnimationSpeedBooster.h"

namespace meta {
namespace {

// Draws the two collection popups into an offscreen image and compares single pixels with the
// colours expected from their templates. The fixture registers the templates, attaches the
// renderer to the loop and binds the services the popups need. Each test then builds the scope,
// resolves the manager, shows its popup and steps frames before reading pixels. The colours here
// must match those the templates draw with.
constexpr engine::Color kCard{0.98f, 0.95f, 0.88f, 1.0f};
constexpr engine::Color kLocked{0.55f, 0.55f, 0.60f, 1.0f};
constexpr engine::Color kFill{0.45f, 0.80f, 0.95f, 1.0f};

class CollectionScreenshotTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        CollectionTemplates::Register();
        MetaUiTest::SetUp();
        frame.AttachToLoop();
    }
    std::vector<std::string> Templates() const override {
        return {"PetCollectionPopup", "PetCollectionListPopup"};
    }
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(booster).As<ui::IAnimationSpeedBooster>();
        builder.RegisterInstance(side.levels).As<level::ILevelProgressProvider>();
        builder.RegisterInstance(side.variables).As<framework::IProgressVariables>();
        builder.RegisterInstance(collection).As<ICollectionService>();
        builder.RegisterInstance(banner);
    }
    ::testing::AssertionResult Shows(int x, int y, engine::Color expected) {
        // Pixels are read anew at each call, so a check sees the last frame drawn.
        return MetaUiTest::Shows(output.ReadPixels(), x, y, expected);
    }
    PetCollectionPopup& ShowCardAt(std::int32_t level) {
        std::int32_t looped = 0;
        PetCollectionData data;
        // The call also sets looped, so it must come before the level is copied below. With pets
        // at 5, 12 and 20, level 4 targets pet 5, and level 5 already targets pet 12.
        data.TargetLoopedPetData = collection->GetPreviousNextPet(level, looped).next;
        data.TargetLoopedLevel = looped;
        auto shown = manager->ShowPopupAsync<PetCollectionPopup, PetCollectionData>(data);
        // An ASSERT cannot be used in a function that returns a value, so a failed wait is only
        // recorded here.
        EXPECT_TRUE(Await(shown));
        return *shown.GetResult();
    }

    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    testing::PlayerSide side;
    std::shared_ptr<ui::AnimationSpeedBooster> booster = std::make_shared<ui::AnimationSpeedBooster>();
    std::shared_ptr<CollectionService> collection = testing::PetsAt({5, 12, 20});
    std::shared_ptr<ads::BannerLifetimeService> banner = std::make_shared<ads::BannerLifetimeService>();
};

TEST_F(CollectionScreenshotTest, TheCardInTheMiddleOfItsCelebration) {
    BuildScope();
    manager = Resolve<ui::IUIManager>();
    PetCollectionPopup& card = ShowCardAt(4);
    ASSERT_TRUE(Await(card.PlayProgressAnimation(true)));
    // The returned popup is ignored and card is used further on, so the test relies on the manager
    // showing the same popup object again.
    ShowCardAt(5);
    auto progress = card.PlayProgressAnimation(false);
    // The animation is deliberately not awaited: stepping stops at the first frame that accepts a
    // tap, with the celebration still on screen. The limit ends the loop if that never happens.
    for (int frame = 0; frame < 240 && !card.IsBackgroundClickAvailable(); ++frame) {
        Step();
    }
    ASSERT_TRUE(card.IsBackgroundBlock().Value());
    // The card's panel beside the picture, and its full bar.
    // Points of the card from its centre, placed and scaled as the card's area is.
    auto onCard = [this](float x, float y, engine::Color color) {
        return Shows(static_cast<int>(540 + x * CollectionTemplates::CARD_AREA_SCALE),
                     static_cast<int>(1200 + CollectionTemplates::CARD_AREA_Y +
                                      y * CollectionTemplates::CARD_AREA_SCALE),
                     color);
    };
    EXPECT_TRUE(onCard(-240, 260, kCard));
    EXPECT_TRUE(onCard(-150, -250, kFill));
    // The tap comes before the wait, as the celebration is being held at the point where it
    // accepts one.
    card.BackgroundTap();
    EXPECT_TRUE(Await(progress));
}

TEST_F(CollectionScreenshotTest, TheGridWithLockedAndOpenedPets) {
    // Level 5 reaches only the first pet; 12 and 20 stay locked.
    side.SetLevel(5);
    BuildScope();
    manager = Resolve<ui::IUIManager>();
    ASSERT_TRUE(Await(manager->ShowPopupAsync<PetCollectionListPopup>()));
    Step(2);
    // Cells from the grid's top-left: pet 5 opened (its icon image), pet 12 locked (the grey slot).
    EXPECT_TRUE(Shows(120, 1900, engine::Color::White()));
    // One cell to the right in the same row, 315 pixels on.
    EXPECT_TRUE(Shows(120 + 315, 1900, kLocked));
    // Heights count upwards in this image, so 1620 lies below the picture at 1900.
    EXPECT_TRUE(Shows(80, 1620, kCard)) << "the cell's card below its picture";
}

}  // namespace
}  // namespace meta
