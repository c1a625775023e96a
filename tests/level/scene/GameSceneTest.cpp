// The game scene on the headless player under a test application scope: a fixture level loaded by
// the load command with the HUD up, then played by injected taps (finds, free, costly and
// suppressed misses with the pooled mark, the end inside the last find's frame), a big level
// that times out with the overlay up, the scope's contracts, the interaction gate and a
// screenshot of the HUD over the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/contracts/RemoteConfigProjectSettings.h"
#include "app/data/PlayerProgressData.h"
#include "app/remoteconfig/MockRemoteConfigService.h"
#include "app/shell/ApplicationScope.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/pools/ISceneObjectPoolService.h"
#include "framework/save/ProgressManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariables.h"
#include "level/camera/CameraBehaviour.h"
#include "level/camera/ICameraBorder.h"
#include "level/camera/ICameraModel.h"
#include "level/config/BigLevelConfig.h"
#include "level/content/ILevelAvailabilityService.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/content/ILevelViewFactory.h"
#include "level/content/RemoteContentSettings.h"
#include "level/hud/GameplayHud.h"
#include "level/hud/PlayerHealthWidget.h"
#include "level/hud/TimeRunningOutTracker.h"
#include "level/loading/ILevelManager.h"
#include "level/loading/LoadLevelCommand.h"
#include "level/model/ILevelModel.h"
#include "level/play/IGameInteractionService.h"
#include "level/play/IPlayerHealth.h"
#include "level/play/ITimerService.h"
#include "level/play/MissClickSender.h"
#include "level/play/MissClickVfx.h"
#include "level/play/PlayerHealth.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scene/GameScene.h"
#include "level/scene/GameViews.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/view/ItemClickedMsg.h"
#include "meta/biglevels/IBigLevelService.h"
#include "meta/boosters/IBoosterHandler.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/collection/CollectionService.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"
#include "tests/level/support/GameSceneFixture.h"
#include "tutorial/contracts/ITutorialService.h"
#include "ui/animation/IAnimationSpeedBooster.h"
#include "ui/core/IUIManager.h"
#include "ui/input/UIInputSystem.h"

namespace level {
namespace {

// The fixture level's pets: a tap publishes the find and collects the pet, as the level's item
// views do.
class FixturePet : public engine::Behaviour,
                   public framework::IInjectableComponent,
                   public engine::IPointerClickHandler {
    ENGINE_TYPE_NAME(FixturePet)
public:
    // The types listed here correspond, in order, to the parameters of Construct; change both
    // together.
    ENGINE_INJECT_CONSTRUCT(ILevelModel, engine::IPublisher<ItemClickedMsg>)
    void Construct(std::shared_ptr<ILevelModel> model,
                   std::shared_ptr<engine::IPublisher<ItemClickedMsg>> clicked) {
        model_ = std::move(model);
        clicked_ = std::move(clicked);
    }
    void OnPointerClick(engine::PointerEventData&) override {
        // Does nothing before Construct has run or once the pet is found, so a second tap neither
        // publishes nor collects again. The id indexes the model's items directly and must stay
        // below their count.
        if (!model_ || model_->Items()[static_cast<std::size_t>(id)]->IsFound().Value()) {
            return;
        }
        // Published before CollectItem is called, so the find is announced ahead of the collecting
        // that follows from it.
        clicked_->Publish(ItemClickedMsg(*model_, id, HiddenItemType::Regular, GetTransform().Position(),
                                         ItemClickedMsg::Actor::User, ItemClickedMsg::Swipe::NoSwipe));
        model_->CollectItem(id, 0.0f).Forget();
    }
    // Set by FixtureLevel right after the component is added; it is both the index into kPets and
    // the item index in the model.
    std::int32_t id = 0;

private:
    std::shared_ptr<ILevelModel> model_;
    std::shared_ptr<engine::IPublisher<ItemClickedMsg>> clicked_;
};

// Shared by the fixture's picture and the screenshot test, which recognises the level by this
// colour.
constexpr engine::Color PictureColor{0.55f, 0.75f, 0.95f, 1.0f};
// Inside the first view of the camera (5.12 units up and down, 2.3 to the sides at 540 x 1200).
const engine::Vector3 kPets[] = {{-1.5f, 2.0f, 0.0f}, {1.5f, -1.5f, 0.0f}, {0.0f, -3.5f, 0.0f}};

// Makes a one-colour square sprite that is the given number of world units wide. The 4 pixel
// texture is scaled through pixelsPerUnit: for 10.24 units it is 0.390625, and 4 / 0.390625 =
// 10.24. The size must not be zero, as it is a divisor.
std::shared_ptr<engine::Sprite> FlatSprite(float units, engine::Color color) {
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = 4;
    texture->height = 4;
    texture->rgba.clear();
    // Sixteen pixels of four channels give the 64 bytes that a 4 x 4 RGBA texture needs.
    for (int i = 0; i < 16; ++i) {
        for (float c : {color.r, color.g, color.b, color.a}) {
            // Adding a half before the cast rounds to the nearest byte: 0.75 gives 191.25 and is
            // stored as 191, while 1.0 gives 255.5 and is cut to 255, so it still fits.
            texture->rgba.push_back(static_cast<std::uint8_t>(c * 255.0f + 0.5f));
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = engine::Rect(0, 0, 4, 4);
    sprite->pixelsPerUnit = 4.0f / units;
    sprite->texture = std::move(texture);
    return sprite;
}

// Builds the level in code, with no asset file behind it. The pets hang under the returned root
// together with the picture, so they belong to one level object.
engine::GameObject& FixtureLevel() {
    auto& root = engine::GameObject::Create("FixtureLevel");
    auto& picture = engine::GameObject::Create("Picture", &root);
    picture.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    auto& pictureRenderer = picture.AddComponent<engine::SpriteRenderer>();
    // At 10.24 units the picture spans the full first view, 5.12 up and 5.12 down, and reaches
    // well past its sides. The negative sorting order keeps it beneath the pets.
    pictureRenderer.SetSprite(FlatSprite(10.24f, PictureColor));
    pictureRenderer.SetSortingOrder(-10);
    // Three pets, matching PetsToFind in both level configs and the length of kPets; a change to
    // one needs the others.
    for (std::int32_t id = 0; id < 3; ++id) {
        auto& pet = engine::GameObject::Create("Pet " + std::to_string(id), &root);
        pet.GetTransform().SetPosition(kPets[id]);
        pet.AddComponent<engine::SpriteRenderer>().SetSprite(FlatSprite(1.0f, {0.9f, 0.6f, 0.2f, 1.0f}));
        // The radius is slightly more than half of the one-unit sprite, so a tap just beyond its
        // edge still hits the pet.
        pet.AddComponent<engine::CircleCollider2D>().SetRadius(0.6f);
        pet.AddComponent<FixturePet>().id = id;
    }
    return root;
}

class GameSceneTest : public testing::GameSceneFixture {
protected:
    void SetUp() override {
        // Registered before the scene is built, so that the level template named in the configs
        // can be produced by FixtureLevel.
        engine::ContentTypes::RegisterBuilder(
            "FixtureLevel", [](const engine::LoadContext&) -> engine::GameObject& { return FixtureLevel(); });
        AddData("InputConfig", "InputConfig", {{"missClickTemplate", GameViews::MISS_CLICK_VFX}});
        // The required level 5 is the number that the contracts test later expects from
        // RequireLevelToStart.
        AddData("GlobalGameConfig", "GlobalGameConfig", {{"CoreBigLevelRequiredLevel", {5}}});
        AddData(
            "Level_0", "LevelConfig",
            {{"PetsToFind", 3}, {"health", 3}, {"LevelTemplate", "FixtureLevel"}, {"Difficulty", "Hard"}});
        AddData("BigLevel_0", "BigLevelConfig", {{"PetsToFind", 3}, {"LevelTemplate", "FixtureLevel"}});
        AddData("BigLevelSettings", "BigLevelSettings", {{"IsEnabled", true}});
        for (const char* key : {"GameplayHud", "CurtainPopup", "TextPopup", "CounterPopup", "LobbyScreen",
                                "TimeRunningOutPopup", GameViews::MISS_CLICK_VFX, "FixtureLevel"}) {
            AddTemplate(key);
        }
        // Configs and templates are added first, because the scene is built from them; the
        // container used below is ready only after this call.
        BuildScene("game-scene-content");
        // Records the result together with the frame in which it arrived, so a test can check how
        // often the level ended and exactly when.
        endSubscription_ = container->Resolve<engine::ISubscriber<meta::EndLevelMsg>>()->Subscribe(
            [this](const meta::EndLevelMsg& message) {
                ends.push_back(static_cast<int>(message.ResultType()));
                endFrames.push_back(engine::Time::FrameCount());
            });
        preEndSubscription_ = container->Resolve<engine::ISubscriber<meta::PreEndLevelMsg>>()->Subscribe(
            [this](const meta::PreEndLevelMsg&) { preEnds.push_back(engine::Time::FrameCount()); });
    }
    void TearDown() override {
        // The handlers write into this fixture's vectors through this, so they are detached before
        // the base fixture takes the scene down.
        endSubscription_.Dispose();
        preEndSubscription_.Dispose();
        GameSceneFixture::TearDown();
    }

    std::string Label(const char* path) {
        auto* object = Under(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    int ActiveMarks() {
        int count = 0;
        // The search includes inactive objects, because marks waiting in the pool may still exist
        // in the scene; only those active in the hierarchy are counted as visible.
        for (auto* mark : engine::SceneManager::FindObjectsOfType<MissClickVfx>(true)) {
            count += mark->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }

    // Results are kept as ints, so whole vectors compare in one check and a second, unwanted end
    // would show as an extra entry.
    std::vector<int> ends;
    std::vector<std::int64_t> endFrames;
    std::vector<std::int64_t> preEnds;

private:
    engine::Disposable endSubscription_;
    engine::Disposable preEndSubscription_;
};

TEST_F(GameSceneTest, ALevelIsPlayedByTaps) {
    LoadAndShow(LevelType::Regular);
    EXPECT_EQ(Label("TopBar/Progress/Count"), "0 / 3");
    EXPECT_EQ(Label("TopBar/Hearts/Heart/Count"), "3");
    EXPECT_TRUE(Under("HardBadge")->ActiveSelf());

    // Past the first seconds after start-up, which count as right after a costly miss.
    StepSeconds(3.5);
    // One find brings one free miss with it, which the next tap at an empty spot uses up before
    // hearts are at stake.
    TapAt(ScreenOf(kPets[0]));
    EXPECT_EQ(Label("TopBar/Progress/Count"), "1 / 3");
    // About 1.8 units from the nearest pet, the one at (0, -3.5), and so well outside its 0.6
    // collider: the tap can only be a miss.
    const engine::Vector2 empty = ScreenOf({-1.5f, -2.5f, 0.0f});
    TapAt(empty);  // the free miss of this find
    EXPECT_EQ(Get<IPlayerHealth>()->Health().Value(), 3);
    EXPECT_EQ(ActiveMarks(), 0);
    TapAt(empty);  // costly: a heart and the mark
    EXPECT_EQ(Get<IPlayerHealth>()->Health().Value(), 2);
    EXPECT_EQ(Label("TopBar/Hearts/Heart/Count"), "2");
    EXPECT_EQ(ActiveMarks(), 1);
    TapAt(empty);  // within 3 s of the costly one: nothing
    EXPECT_EQ(Get<IPlayerHealth>()->Health().Value(), 2);
    // The mark pops and fades, then goes back to its pool.
    StepSeconds(0.6);
    EXPECT_EQ(ActiveMarks(), 0);

    TapAt(ScreenOf(kPets[1]));
    // Two of three pets are found, so the level must still be running; this makes the next tap the
    // deciding one.
    EXPECT_TRUE(ends.empty());
    // Press and release are injected by hand instead of through TapAt, because the test needs the
    // number of the frame that handles the release.
    engine::Input::Injected().Press(ScreenOf(kPets[2]));
    player.StepFrame();
    engine::Input::Injected().Release(ScreenOf(kPets[2]));
    // The count is read before the step, so the frame about to run is one higher.
    const std::int64_t tapFrame = engine::Time::FrameCount() + 1;
    player.StepFrame();
    EXPECT_EQ(Label("TopBar/Progress/Count"), "3 / 3");
    ASSERT_EQ(ends, (std::vector<int>{static_cast<int>(meta::LevelResultType::Complete)}));
    // Both messages carry the frame of the tap itself: the end is raised while the last find is
    // handled, not a frame later, and each of them comes once.
    EXPECT_EQ(endFrames, (std::vector<std::int64_t>{tapFrame}));
    EXPECT_EQ(preEnds, (std::vector<std::int64_t>{tapFrame}));
}

TEST_F(GameSceneTest, ABigLevelTimesOutWithTheOverlayUp) {
    LoadAndShow(LevelType::Big);
    auto timer = Get<ITimerService>();
    // A five-second timer keeps the test short and fixes the numbers below.
    timer->StartTimer(5);
    // A little over one second, so the clock has passed a whole step and reads 00:04 without
    // depending on the exact frame boundary.
    StepSeconds(1.1);
    auto* overlay = Get<TimeRunningOutTracker>()->Popup();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsActive());
    EXPECT_EQ(Label("TopBar/Clock/Panel/Time"), "00:04");
    // Brings the total to 5.1 seconds, just past the timer's end; the single entry in ends shows
    // that the timeout is reported once.
    StepSeconds(4.0);
    EXPECT_EQ(ends, (std::vector<int>{static_cast<int>(meta::LevelResultType::TimeOut)}));
    // The overlay is read again through the pointer taken earlier, so it has to outlive the
    // timeout.
    EXPECT_FLOAT_EQ(overlay->TargetAlpha(), 0.5f);
}

TEST_F(GameSceneTest, EveryServiceResolvesThroughItsContracts) {
    EXPECT_NE(Get<ILevelModel>(), nullptr);
    EXPECT_NE(Get<ILevelManager>(), nullptr);
    EXPECT_NE(Get<ILevelViewFactory>(), nullptr);
    EXPECT_NE(Get<ILevelConfigProvider>(), nullptr);
    EXPECT_NE(Get<ICameraModel>(), nullptr);
    EXPECT_NE(Get<ICameraBorder>(), nullptr);
    EXPECT_NE(Get<IGameInteractionService>(), nullptr);
    EXPECT_NE(Get<ui::IAnimationSpeedBooster>(), nullptr);
    EXPECT_NE(Get<IPlayerHealth>(), nullptr);
    EXPECT_NE(Get<ITimerService>(), nullptr);
    EXPECT_NE(Get<ILevelProgressProvider>(), nullptr);
    EXPECT_NE(Get<ILevelAvailabilityService>(), nullptr);
    EXPECT_NE(Get<meta::IBoostersService>(), nullptr);
    EXPECT_TRUE(Get<meta::IBoostersService>()->Initialized().Value())
        << "the save unit started with the scope";
    EXPECT_EQ(container->ResolveAll<meta::IBoosterHandler>().size(), 2u) << "the magnifier and the bone";
    // The whistle offer under its own type only: the stock never dispatches to it.
    EXPECT_NE(Get<meta::EventWhistleBoosterHandler>(), nullptr);
    // Resolving twice must give the same object; a fresh handler for each request would split its
    // state between the users.
    EXPECT_EQ(Get<meta::EventWhistleBoosterHandler>(), Get<meta::EventWhistleBoosterHandler>());
    EXPECT_NE(Get<ui::IUIManager>(), nullptr);
    EXPECT_NE(Get<framework::ISceneObjectPoolService>(), nullptr);
    EXPECT_NE(Get<GlobalGameConfig>(), nullptr);
    EXPECT_NE(Get<InputConfig>(), nullptr);
    // Switched on by its settings and started with the scope: at level 0 the first big level,
    // unlocking at 5, is shown locked.
    ASSERT_NE(Get<meta::IBigLevelService>(), nullptr);
    EXPECT_TRUE(Get<meta::IBigLevelService>()->IsDisplayLevelAvailable().Value());
    EXPECT_EQ(Get<meta::IBigLevelService>()->RequireLevelToStart().Value(), 5);
    // One health for the level, behind its interface only.
    EXPECT_EQ(Get<IPlayerHealth>(), Get<IPlayerHealth>());
    // The concrete class is not registered, so code in the scope has to ask for IPlayerHealth;
    // resolving the class directly throws.
    EXPECT_THROW(container->Resolve<PlayerHealth>(), std::exception);
}

TEST_F(GameSceneTest, NestedInteractionRequestsKeepBothGatesShut) {
    auto gate = Get<IGameInteractionService>();
    // The request counter is reached through the concrete input system, hence the cast. The
    // asserts below stop the test before a null pointer could be used.
    auto* input = dynamic_cast<ui::UIInputSystem*>(container->Resolve<ui::IUIInputSystem>().get());
    auto* camera = engine::Camera::Main()->GetGameObject().GetComponent<CameraBehaviour>();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(camera, nullptr);
    // Requests are counted, not switched: two disables and one enable leave 1, so input and
    // dragging both stay off. Only the second enable reaches 0 and opens them again, which lets
    // independent callers overlap.
    gate->DisableInteraction();
    gate->DisableInteraction();
    gate->EnableInteraction();
    EXPECT_EQ(input->DisableInputRequestCount(), 1);
    EXPECT_EQ(camera->DisableDragRequestCount(), 1);
    EXPECT_FALSE(camera->dragCamera->Enabled());
    gate->EnableInteraction();
    EXPECT_EQ(input->DisableInputRequestCount(), 0);
    EXPECT_TRUE(camera->dragCamera->Enabled());
}

TEST_F(GameSceneTest, TheHudShowsOverTheLevel) {
    // Declared before the frame renderer that refers to it, so it is destroyed after that
    // renderer.
    engine::OffscreenRenderer output{W, H};
    engine::FrameRenderer frame{output};
    // Attached before the level is loaded, so the frames stepped from here on are drawn into the
    // offscreen output.
    frame.AttachToLoop();
    LoadAndShow(LevelType::Regular);
    StepSeconds(0.5);
    auto pixels = output.ReadPixels();
    // Takes fractions of the width and of the height from the top, and finds the first of four
    // bytes per pixel. At 540 x 1200, (0.5, 0.6) is pixel (270, 720) and byte (720 * 540 + 270) *
    // 4 = 1,556,280. Both fractions must stay below 1, or the index leaves the row or the image.
    auto at = [&](float fx, float fyFromTop) {
        const int x = static_cast<int>(fx * W);
        const int y = static_cast<int>(fyFromTop * H);
        const std::size_t i = (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)) * 4;
        return engine::Color{pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    };
    // Compares each channel with a tolerance of 0.06, about 15 of 255 steps, which absorbs the
    // loss of 8-bit storage: 0.75 comes back as 191 / 255, or 0.749. Alpha is left out.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    };
    // The level's picture in the middle, the progress track at the top (nothing found yet), the
    // heart at the top left.
    EXPECT_TRUE(near(at(0.5f, 0.6f), PictureColor));
    // Confirms that something covers the picture at the top edge, which the two colour checks
    // below then narrow down.
    EXPECT_FALSE(near(at(0.5f, 0.03f), PictureColor));
    EXPECT_TRUE(near(at(0.3f, 0.05f), GameViews::ProgressTrackColor));
    EXPECT_TRUE(near(at(0.08f, 0.03f), GameViews::HeartColor));
}

}  // namespace
}  // namespace level
