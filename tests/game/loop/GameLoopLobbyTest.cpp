// The lobby between regular levels on the game as the executable composes it, read from the widgets
// the player sees: the next-level button's caption, the reward track's slider, the pet card's
// counter and the big-level button. One level is played from a save through the boosters thrown at
// its start, a magnifier from the HUD and taps on every pet, into the next-level sequence that pays
// a step of the reward track; a new run shows the same lobby. A later save shows the lobby after a
// big level.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/balance/IBalance.h"
#include "level/model/ILevelModel.h"
#include "level/states/RegularLevelWinState.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/collection/PetCollectionWidget.h"
#include "meta/levelboosters/BoneBoosterStartupSettings.h"
#include "meta/levelboosters/ClickableBoosterViewModel.h"
#include "meta/lobby/BigLevelButtonWidget.h"
#include "meta/profile/IProfileService.h"
#include "meta/reward/RewardPopup.h"
#include "meta/reward/RewardViewModel.h"
#include "tests/game/loop/GameRun.h"

namespace game {
namespace {

class GameLoopLobbyTest : public GameRun {
protected:
    // What the text on the object at `path` under `root` shows (each name is looked for below the
    // previous one, depth first); "(hidden)" when that object is inactive, "(none)" when absent.
    static std::string ShownText(const engine::GameObject& root, std::initializer_list<const char*> path) {
        const engine::GameObject* at = &root;
        for (const char* name : path) {
            at = FindBelow(*at, name);
            if (at == nullptr) {
                return "(none)";
            }
        }
        const auto* text = at->GetComponent<engine::Text>();
        if (text == nullptr) {
            return "(none)";
        }
        return at->ActiveInHierarchy() ? text->GetText() : "(hidden)";
    }
    static const engine::GameObject* FindBelow(const engine::GameObject& root, const std::string& name) {
        for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i) {
            const engine::GameObject& child = root.GetChild(i);
            if (child.Name() == name) {
                return &child;
            }
            if (const engine::GameObject* found = FindBelow(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // The lobby's texts, from the views on screen.
    std::string NextLevelCaption() {
        auto* popup = ShownPopup<level::NextLevelPopup>();
        return popup != nullptr ? ShownText(popup->ChosenButton()->GetGameObject(), {"Label"}) : "(none)";
    }
    std::string SliderCaption() {
        auto* slider = engine::SceneManager::FindObjectOfType<meta::RewardViewModel>();
        return slider != nullptr ? ShownText(slider->Slider()->GetGameObject(), {"Caption"}) : "(none)";
    }
    std::string PetCardCounter() {
        if (ShownPopup<meta::PetCollectionPopup>() == nullptr) {
            return "(none)";
        }
        auto* card = engine::SceneManager::FindObjectOfType<meta::PetCollectionWidget>();
        return card != nullptr ? ShownText(card->GetGameObject(), {"Progress", "Text"}) : "(none)";
    }
    std::string PetCardName() {
        auto* card = engine::SceneManager::FindObjectOfType<meta::PetCollectionWidget>();
        return card != nullptr ? card->PetLocalizationNameKey().Value() : "(none)";
    }
    meta::BigLevelButtonWidget* BigLevelButton() {
        return engine::SceneManager::FindObjectOfType<meta::BigLevelButtonWidget>();
    }
    std::int32_t Stock(meta::BoosterId id) { return (*Get<meta::IBoostersService>())[id].Value(); }
    meta::ClickableBoosterViewModel* MagnifierButton() {
        for (auto* button : engine::SceneManager::FindObjectsOfType<meta::ClickableBoosterViewModel>()) {
            if (button->boosterId == meta::BoosterId::Magnifier) {
                return button;
            }
        }
        return nullptr;
    }
    static bool AnyHighlighted(const level::ILevelModel& model) {
        return std::any_of(model.begin(), model.end(), [](const auto& item) {
            return !item->IsFound().Value() && item->IsHighlighted().Value();
        });
    }
    // The player's nickname and icon as "name / icon".
    std::string PlayerProfile() {
        const auto& profile = Get<meta::IProfileService>()->ProfileData();
        if (profile == nullptr) {
            return "(none)";
        }
        const auto icon = profile->Icon();
        return profile->Name().value_or("(no name)") + " / " +
               (icon != nullptr ? icon->SmallIconKey().value_or("(no key)") : "(no icon)");
    }
};

// From a save at regular index 2, two levels into the reward track's first step (three levels, two
// bones): the bones thrown at the level's start find pets with no tap, a magnifier from the HUD
// points one out, the rest are tapped. The win's sequence fills the slider, pays the two bones with
// the reward popup and starts the track's second step (five levels). A new run shows the same.
TEST_F(GameLoopLobbyTest, ALevelPlayedFromASaveEndsTheRewardStepAndANewRunShowsTheSameLobby) {
    SaveProgress(2);
    ASSERT_NE(WaitForNextLevelButton(3), nullptr);
    EXPECT_EQ(NextLevelCaption(), "Level 3");
    EXPECT_EQ(SliderCaption(), "2/3");
    EXPECT_EQ(PetCardCounter(), "0/3");
    ASSERT_TRUE(Get<meta::IBoostersService>()->Initialized().Value());
    const std::int32_t bones = Stock(meta::BoosterId::Bone);
    const std::int32_t magnifiers = Stock(meta::BoosterId::Magnifier);
    ASSERT_GT(bones, 0);
    ASSERT_GT(magnifiers, 0);
    const auto settings = Get<framework::IBalance>()->Get<meta::BoneBoosterStartupSettings>(
        meta::BoneBoosterStartupSettings::BALANCE_ID);
    ASSERT_NE(settings, nullptr);
    const std::int32_t thrown = std::min(bones, settings->AutomaticUsesAtLevelStartCount);
    // A name of the player's own, so that the new run shows the saved profile, not a default one.
    Get<meta::IProfileService>()->ChangeNickname("Quill");
    const std::string profile = PlayerProfile();
    ASSERT_EQ(profile.rfind("Quill /", 0), 0u) << profile;

    TapStart(3);
    ASSERT_TRUE(WaitForPlay());
    auto model = Get<level::ILevelModel>();
    ASSERT_GT(model->RequiredItemsCount().Value(), thrown + 1);
    // Once the curtain is open and the camera has zoomed in, the bones fly, each to a pet of its own;
    // the game takes taps again when the last flight has ended.
    ASSERT_TRUE(StepUntil(
        [&] {
            return Stock(meta::BoosterId::Bone) == bones - thrown &&
                   model->CollectedItemsCount().Value() == thrown &&
                   engine::EventSystem::Current() != nullptr;
        },
        1800));

    meta::ClickableBoosterViewModel* magnifier = MagnifierButton();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_EQ(magnifier->BoostersCount().Value(), std::to_string(magnifiers));
    ASSERT_TRUE(TapBound(magnifier->GetGameObject(), meta::ClickableBoosterViewModel::ON_BOOSTER_CLICKED));
    // The camera goes over the pet it points out, then the pet lights up.
    ASSERT_TRUE(StepUntil([&] { return AnyHighlighted(*model) && !magnifier->IsProcessing(); }, 600));
    Wait(30);
    EXPECT_EQ(Stock(meta::BoosterId::Magnifier), magnifiers - 1);
    EXPECT_EQ(magnifier->BoostersCount().Value(), std::to_string(magnifiers - 1));
    EXPECT_EQ(model->CollectedItemsCount().Value(), thrown) << "a magnifier finds nothing by itself";

    FindPets();
    EXPECT_EQ(model->CollectedItemsCount().Value(), model->RequiredItemsCount().Value());
    ASSERT_TRUE(StepUntil([&] { return InState<level::RegularLevelWinState>(); }, 60));
    EXPECT_EQ(Line(level::LevelType::Regular), 3);

    // The next-level sequence: the pet card's counter and the slider move on, and the full slider
    // brings the reward popup, which has paid its bones by the time it is up.
    meta::RewardPopup* reward = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (reward = ShownPopup<meta::RewardPopup>()) != nullptr; }, 3000));
    EXPECT_TRUE(InState<level::RegularLevelWinState>()) << "the sequence plays over the win popup";
    EXPECT_EQ(PetCardCounter(), "1/3");
    EXPECT_EQ(SliderCaption(), "3/3");
    Wait(30);
    EXPECT_EQ(ShownText(reward->GetGameObject(), {"Count"}), "2");
    EXPECT_EQ(Stock(meta::BoosterId::Bone), bones - thrown + 2);
    ASSERT_TRUE(TapBound(reward->GetGameObject(), "AddBoosters"));
    ASSERT_TRUE(
        StepUntil([&] { return ShownPopup<meta::RewardPopup>() == nullptr && SliderCaption() == "0/5"; }));
    ASSERT_NE(WaitForNextLevelButton(4), nullptr);
    EXPECT_EQ(NextLevelCaption(), "Level 4");
    EXPECT_EQ(Stock(meta::BoosterId::Bone), bones - thrown + 2) << "collecting adds nothing";
    const std::string pet = PetCardName();

    Quit();
    Boot();
    ASSERT_NE(WaitForNextLevelButton(4), nullptr);
    EXPECT_EQ(Line(level::LevelType::Regular), 3);
    EXPECT_EQ(NextLevelCaption(), "Level 4");
    EXPECT_EQ(Stock(meta::BoosterId::Bone), bones - thrown + 2);
    EXPECT_EQ(Stock(meta::BoosterId::Magnifier), magnifiers - 1);
    EXPECT_EQ(SliderCaption(), "0/5");
    EXPECT_EQ(PetCardCounter(), "1/3");
    EXPECT_EQ(PetCardName(), pet);
    EXPECT_EQ(PlayerProfile(), profile);
    // Only the lobby's own two: the next-level popup and the pet card.
    EXPECT_EQ(Get<ui::IUIManager>()->OpenedPopupsCount(), 2);
    EXPECT_EQ(ShownPopup<meta::RewardPopup>(), nullptr);
}

// The lobby at regular index 7 after the first big level: level 8 next, four of the reward track's
// five levels done, two of the four levels towards the third pet, and the big-level button locked
// until level 12 without a mark.
TEST_F(GameLoopLobbyTest, TheLobbyAfterABigLevelShowsItsProgress) {
    SaveProgress(7, 1);
    ASSERT_NE(WaitForNextLevelButton(8), nullptr);
    EXPECT_EQ(NextLevelCaption(), "Level 8");
    EXPECT_EQ(SliderCaption(), "4/5");
    EXPECT_EQ(PetCardCounter(), "2/4");
    meta::BigLevelButtonWidget* button = BigLevelButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ShownText(button->GetGameObject(), {"Locked", "Required Level"}), "12");
    EXPECT_EQ(ShownText(button->GetGameObject(), {"Open", "Caption"}), "(hidden)");
    const engine::GameObject* mark = FindBelow(button->GetGameObject(), "Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->ActiveInHierarchy());
}

}  // namespace
}  // namespace game
