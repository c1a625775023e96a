// The boosters in the real game scene on the headless player: a level of real pet views loaded by
// the load command under the real HUD template, the stock's handlers, the "BoneBooster" pool and
// the main camera. Bones thrown at a fresh level start fly from the HUD's bone widget to pets on
// screen and find them; a magnifier tap on the HUD points a pet out; and the HUD shows the
// magnifier's three looks, a bone in flight and the whistle offer, checked offscreen at a few
// pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/world/CircleCollider2D.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/hud/GameplayHud.h"
#include "level/model/ILevelModel.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/view/HiddenItemView.h"
#include "level/view/HiddenItemsViewController.h"
#include "level/view/ItemClickedMsg.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/levelboosters/BoneBoosterViewModel.h"
#include "meta/levelboosters/BoosterTemplates.h"
#include "meta/levelboosters/EventWhistleViewModel.h"
#include "meta/levelboosters/ThrowBoneBoosterView.h"
#include "meta/levelboosters/TryUseBoneBoosterSequenceAtLevelStartCommand.h"
#include "meta/levelboosters/UseBoneBoosterSequenceCommand.h"
#include "tests/level/support/GameSceneFixture.h"
#include "ui/core/IUIManager.h"

namespace meta {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int PETS = 8;

// Inside the camera's first view (5.12 units up and down, 2.3 to the sides at 540 x 1200) and
// clear of the HUD's bars.
Vector3 PetPosition(int id) {
    return {-1.5f + 1.0f * static_cast<float>(id % 4), 1.5f - 2.0f * static_cast<float>(id / 4), 0.0f};
}

// A level of bare pet views under the real controller, which the level view factory injects.
GameObject& PetsLevel() {
    auto& root = GameObject::Create("PetsLevel");
    root.AddComponent<level::HiddenItemsViewController>();
    for (int id = 0; id < PETS; ++id) {
        auto& pet = GameObject::Create("Pet " + std::to_string(id), &root);
        pet.GetTransform().SetPosition(PetPosition(id));
        pet.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        pet.AddComponent<level::HiddenItemView>();
    }
    return root;
}

class GameSceneBoostersTest : public level::testing::GameSceneFixture {
protected:
    void SetUp() override {
        engine::ContentTypes::RegisterBuilder(
            "PetsLevel", [](const engine::LoadContext&) -> GameObject& { return PetsLevel(); });
        for (const char* key : {"Level_1", "Level_10"}) {
            AddData(key, "LevelConfig", {{"PetsToFind", PETS}, {"LevelTemplate", "PetsLevel"}});
        }
        for (const char* key : {"GameplayHud", "TextPopup", "BoneBooster", "WhistlePopup", "PetsLevel"}) {
            AddTemplate(key);
        }
        BuildScene("booster-scene-content");
        clicks_ = Get<engine::ISubscriber<level::ItemClickedMsg>>()->Subscribe(
            [this](const level::ItemClickedMsg& click) { bonusFinds.push_back(click.ItemId()); });
    }
    void TearDown() override {
        clicks_.Dispose();
        GameSceneFixture::TearDown();
    }

    // Loads regular level `index` (0-based) with nothing found yet and shows the HUD.
    void LoadLevel(std::int32_t index) {
        Get<level::ILevelProgressProvider>()->GetLevelData(level::LevelType::Regular)->SetCurrentLevel(index);
        LoadAndShow(level::LevelType::Regular);
    }
    template <class T>
    T* Widget() {
        return Get<ui::IUIManager>()->GetWidgetFromScreen<T>(typeid(level::GameplayHud));
    }
    std::vector<ThrowBoneBoosterView*> FlyingBones() {
        std::vector<ThrowBoneBoosterView*> flying;
        for (auto* bone : engine::SceneManager::FindObjectsOfType<ThrowBoneBoosterView>(true)) {
            if (bone->GetGameObject().ActiveInHierarchy()) {
                flying.push_back(bone);
            }
        }
        return flying;
    }
    static GameObject& BoneOf(ThrowBoneBoosterView& view) { return *view.GetGameObject().Children().back(); }
    std::int32_t Stock(BoosterId id) { return (*Get<IBoostersService>())[id].Value(); }
    bool DisplayedFound(std::int32_t id) {
        return Get<level::ILevelModel>()->Items()[static_cast<std::size_t>(id)]->IsDisplayedFound().Value();
    }

    std::vector<std::int32_t> bonusFinds;

private:
    engine::Disposable clicks_;
};

TEST_F(GameSceneBoostersTest, AFreshLevelThrowsBonesFromTheHudThatLandOnThePetsTheyFind) {
    LoadLevel(1);
    auto* widget = Widget<BoneBoosterViewModel>();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(Stock(BoosterId::Bone), 3);
    auto sequence =
        Get<framework::ICommandExecutor>()->ExecuteAsync<TryUseBoneBoosterSequenceAtLevelStartCommand>();

    // Each bone, while it flies: where it aims and whether its pet already counted as found.
    std::map<ThrowBoneBoosterView*, engine::Vector2> aims;
    std::map<ThrowBoneBoosterView*, engine::Vector2> lastSeen;
    std::vector<engine::Vector2> landings;
    std::vector<bool> foundShownOnLanding;
    bool widgetShown = false;
    for (int frame = 0; frame < 600 && !(sequence.IsCompleted() && FlyingBones().empty()); ++frame) {
        player.StepFrame();
        widgetShown = widgetShown || widget->IsActive();
        std::set<ThrowBoneBoosterView*> flying;
        for (ThrowBoneBoosterView* bone : FlyingBones()) {
            flying.insert(bone);
            const Vector3 at = BoneOf(*bone).GetTransform().Position();
            lastSeen[bone] = {at.x, at.y};
            const Vector3 aim = bone->throwTarget->GetTransform().Position();
            aims[bone] = {aim.x, aim.y};
        }
        for (auto it = lastSeen.begin(); it != lastSeen.end();) {
            if (flying.count(it->first) != 0) {
                ++it;
                continue;
            }
            // Back in the pool: it landed where it aimed, on the pet it found.
            landings.push_back(it->second);
            EXPECT_LT(std::hypot(it->second.x - aims[it->first].x, it->second.y - aims[it->first].y), 2.0f);
            const std::int32_t id = bonusFinds[landings.size() - 1];
            const engine::Vector2 pet = ScreenOf(PetPosition(id));
            EXPECT_LT(std::hypot(it->second.x - pet.x, it->second.y - pet.y), 2.0f) << "pet " << id;
            foundShownOnLanding.push_back(DisplayedFound(id));
            it = lastSeen.erase(it);
        }
    }
    ASSERT_TRUE(sequence.IsCompletedSuccessfully());
    EXPECT_EQ(Stock(BoosterId::Bone), 0);
    ASSERT_EQ(bonusFinds.size(), 3u);
    EXPECT_EQ(std::set<std::int32_t>(bonusFinds.begin(), bonusFinds.end()).size(), 3u);
    EXPECT_EQ(Get<level::ILevelModel>()->CollectedItemsCount().Value(), 3);
    EXPECT_EQ(landings.size(), 3u);
    EXPECT_EQ(foundShownOnLanding, (std::vector<bool>{true, true, true}));
    // The widget showed for the throws and hid after them, its resting bone back.
    EXPECT_TRUE(widgetShown);
    EXPECT_FALSE(widget->IsActive());
    EXPECT_TRUE(widget->IsBoneActive());

    // A later bone comes out of the pool again: no new instance.
    const std::size_t instances = engine::SceneManager::FindObjectsOfType<ThrowBoneBoosterView>(true).size();
    Get<IBoostersService>()->AddBooster(BoosterId::Bone, 1);
    Get<IBoostersService>()->UseBooster(BoosterId::Bone, BoosterCost::Regular).Forget();
    ASSERT_TRUE(StepUntil([&] { return !FlyingBones().empty(); }, 10));
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<ThrowBoneBoosterView>(true).size(), instances);
    EXPECT_EQ(Get<level::ILevelModel>()->CollectedItemsCount().Value(), 4) << "counted as the throw starts";
}

TEST_F(GameSceneBoostersTest, AMagnifierTapOnTheHudPointsOutAHiddenPet) {
    LoadLevel(1);
    GameObject* button = Under("BottomBar/BoosterButtons/Magnifier");
    ASSERT_NE(button, nullptr);
    player.StepFrame();
    const Vector3 at = button->GetTransform().Position();
    TapAt({at.x, at.y});
    auto model = Get<level::ILevelModel>();
    auto highlighted = [&] {
        for (const auto& item : model->Items()) {
            if (item->IsDisplayedHighlighted().Value()) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(StepUntil(highlighted, 300));
    EXPECT_EQ(Stock(BoosterId::Magnifier), 2);
    EXPECT_EQ(model->CollectedItemsCount().Value(), 0);
}

TEST_F(GameSceneBoostersTest, TheHudShowsTheLooksABoneInFlightAndTheWhistleOffer) {
    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    frame.AttachToLoop();
    LoadLevel(10);  // the whistle is offered from the eleventh level on
    std::vector<std::uint8_t> pixels;
    auto render = [&] {
        player.StepFrame();
        pixels = output.ReadPixels();
    };
    // The colour at a screen point (from the bottom left), `dx`, `dy` pixels off it.
    auto colourAt = [&](engine::Vector2 point, float dx = 0.0f, float dy = 0.0f) {
        const int x = static_cast<int>(point.x + dx);
        const int y = H - 1 - static_cast<int>(point.y + dy);
        const std::size_t i = (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)) * 4;
        return engine::Color{pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    };
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    };
    auto centreOf = [&](const char* path) {
        const Vector3 at = Under(path)->GetTransform().Position();
        return engine::Vector2{at.x, at.y};
    };
    // Off the badge's sign, inside the badge.
    const float edge = -15.0f;

    struct Look {
        const char* name;
        std::function<void()> set;
        const char* badge;
        engine::Color colour;
    };
    auto boosters = Get<IBoostersService>();
    for (const Look& look :
         {Look{"regular", [] {}, "BottomBar/BoosterButtons/Magnifier/Regular",
               BoosterTemplates::CountBadgeColor},
          Look{"run out", [&] { boosters->RemoveBooster(BoosterId::Magnifier, 3); },
               "BottomBar/BoosterButtons/Magnifier/RunOut", BoosterTemplates::VideoBadgeColor},
          Look{"infinite", [&] { boosters->SetBoostersInfinity(true); },
               "BottomBar/BoosterButtons/Magnifier/Infinite", BoosterTemplates::InfiniteBadgeColor}}) {
        SCOPED_TRACE(look.name);
        look.set();
        render();
        EXPECT_TRUE(near(colourAt(centreOf(look.badge), edge, edge), look.colour));
    }
    boosters->SetBoostersInfinity(false);
    const engine::Vector2 boneWidget = centreOf("BottomBar/BoosterButtons/Bone");
    render();
    EXPECT_FALSE(near(colourAt(boneWidget, 0.0f, -40.0f), BoosterTemplates::BonePanelColor))
        << "hidden at start";

    // Three bones: the widget shows, and the first bone is caught in the middle of its flight.
    Get<framework::ICommandExecutor>()
        ->ExecuteAsync<UseBoneBoosterSequenceCommand>(UseBoneBoostersData{})
        .Forget();
    ASSERT_TRUE(StepUntil([&] { return !FlyingBones().empty(); }, 120));
    StepSeconds(0.6);
    render();
    ASSERT_FALSE(FlyingBones().empty());
    const Vector3 bone = BoneOf(*FlyingBones().front()).GetTransform().Position();
    EXPECT_TRUE(near(colourAt({bone.x, bone.y}), BoosterTemplates::BoneColor));
    EXPECT_TRUE(near(colourAt(boneWidget, 0.0f, -40.0f), BoosterTemplates::BonePanelColor));

    // Three finds reach the offer's mark; with five pets left it comes three seconds after the last.
    const engine::Vector2 whistle = centreOf("WhistleSlot/WhistleOffer");
    ASSERT_TRUE(
        StepUntil([&] { return Get<level::ILevelModel>()->CollectedItemsCount().Value() == 3; }, 180));
    render();
    EXPECT_FALSE(near(colourAt(whistle, 20.0f, 20.0f), BoosterTemplates::WhistleColor)) << "no offer yet";
    auto* offer = Widget<EventWhistleViewModel>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(StepUntil([&] { return offer->IsActive(); }, 240));
    StepSeconds(0.4);  // past its fade-in
    render();
    EXPECT_TRUE(near(colourAt(whistle, 20.0f, 20.0f), BoosterTemplates::WhistleColor));
    EXPECT_TRUE(near(colourAt(whistle, 0.0f, 48.0f), BoosterTemplates::WhistleFillColor))
        << "the fill, still full";
}

}  // namespace
}  // namespace meta
