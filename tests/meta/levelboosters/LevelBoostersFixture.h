// Shared set-up of the in-level booster tests: a scope with the UI manager, the real booster
// stock over frame-counting handlers, the real level model, message brokers, a scripted video
// service, and a "GameplayHud" template carrying the magnifier button, the bone widget and the
// whistle offer, plus the text and whistle popups.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/contracts/IAdvertisementService.h"
#include "ads/contracts/IFreeTimeService.h"
#include "ads/contracts/RemoteConfigProjectSettings.h"
#include "app/remoteconfig/IRemoteConfigService.h"
#include "engine/async/FrameWaits.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/ui/EventSystem.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/di/MessageBrokerScopeInstaller.h"
#include "level/camera/ICameraBorder.h"
#include "level/camera/ICameraModel.h"
#include "level/content/ILevelViewFactory.h"
#include "level/hud/GameplayHud.h"
#include "level/model/LevelModel.h"
#include "level/popups/TextPopup.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/view/HiddenItemView.h"
#include "level/view/HiddenItemsViewController.h"
#include "meta/boosters/BoostersService.h"
#include "meta/levelboosters/BoneBoosterViewModel.h"
#include "meta/levelboosters/ClickableBoosterViewModel.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"
#include "meta/levelboosters/EventWhistleViewModel.h"
#include "meta/levelboosters/WhistleBalance.h"
#include "meta/levelboosters/WhistlePopup.h"
#include "tests/level/support/LevelUiFixture.h"
#include "tests/level/support/StillCamera.h"
#include "tests/meta/boosters/BoosterTestSupport.h"
#include "ui/input/UIInputSystem.h"

namespace meta::testing {

// Videos as the test scripts them: each call is recorded; it succeeds after `frames` frames
// unless `succeed` is false.
class ScriptedAds final : public ads::IAdvertisementService {
public:
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    // The same flag drives this answer and the result of a play, so with `succeed` false the
    // service reports no video and also fails one that is asked for anyway.
    bool CanShowRewardedVideo() const override { return succeed; }
    engine::Task<ads::RewardVideoResult> ShowRewardedVideo(std::string placementId,
                                                           std::string rewardId) override {
        // The call is recorded before the wait begins, so a test can count requests while a video
        // is still playing. The entry joins both ids with a slash, as in "gameplay_hud/whistle".
        calls.push_back(placementId + "/" + rewardId);
        // Both settings are read at the moment of the call; changing them later affects the next
        // video, not the one running.
        return Play(frames, succeed);
    }
    engine::Task<> ShowInterstitialVideo(std::string) override { return engine::Task<>::CompletedTask(); }
    float GetBannerHeight() const override { return 0.0f; }

    bool succeed = true;
    int frames = 3;
    std::vector<std::string> calls;

private:
    // A static coroutine taking its arguments by value keeps its own copies across the wait and
    // does not reach back into the service when it resumes.
    static engine::Task<ads::RewardVideoResult> Play(int frames, bool succeed) {
        co_await engine::DelayFrame(frames);
        ads::RewardVideoResult result;
        result.IsSuccess = succeed;
        co_return result;
    }
};

// Records the game time of every play.
class CueRecorder : public ui::UIAnimation {
public:
    void ResetAnimation() override {}
    void Stop() override {}
    std::vector<double> plays;

protected:
    engine::Task<> InternalPlay() override {
        // Engine time rather than a frame number, so a test can subtract the time at which the
        // offer appeared and compare the difference in seconds. The returned task is already
        // complete, so a caller awaiting the play is not held up.
        plays.push_back(engine::Time::TimeSinceStart());
        return engine::Task<>::CompletedTask();
    }
};

// The flag is read at the time of the query, so a test may switch the free time on after the scope
// has been built.
class TestFreeTime final : public ads::IFreeTimeService {
public:
    bool IsWhistleFreeTimeNow() const override { return freeTime; }
    bool freeTime = false;
};

// Remote values by key; anything else answers the default.
class TestRemoteConfig final : public app::IRemoteConfigService {
public:
    bool IsInitialized() const override { return true; }
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    bool GetBool(const std::string&, bool defaultValue) override { return defaultValue; }
    std::string GetString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override {
        // Both conditions must hold: resetting `levelToStartWhistle` makes even this key fall back
        // to the caller's default, as a config without the value would.
        return key == ads::RemoteConfigProjectSettings::LEVEL_TO_START_WHISTLE_KEY && levelToStartWhistle
                   ? *levelToStartWhistle
                   : defaultValue;
    }
    std::optional<std::string> FindText(const std::string&) override { return std::nullopt; }

    // A level number counted from one, while the progress index counts from zero: index 10 is
    // level 11 and reaches the start, index 9 is level 10 and falls one short.
    std::optional<std::int32_t> levelToStartWhistle = 11;
};

// The level type is ignored: regular and big levels share one index and one line here.
class TestProgressProvider final : public level::ILevelProgressProvider {
public:
    // The nested data objects are created up front, so code that reads progress or statistics
    // through the line finds empty data instead of a null pointer.
    TestProgressProvider() {
        line = std::make_shared<app::LevelData>();
        line->ProgressData = std::make_shared<app::LevelProgressData>();
        line->StatisticData = std::make_shared<app::LevelStatisticData>();
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& operator[](level::LevelType) const override {
        // Returned by reference, so whoever subscribes is attached to the property itself and sees
        // a test's later SetValue, for instance the step from 9 to 10 during a run.
        return regularIndex;
    }
    std::shared_ptr<app::LevelData> GetLevelData(level::LevelType) const override { return line; }

    engine::ReactiveProperty<std::int32_t> regularIndex{0};
    std::shared_ptr<app::LevelData> line;
};

// The loaded level's scene object, as a test builds it.
class TestViewFactory final : public level::ILevelViewFactory {
public:
    engine::Task<engine::Ref<engine::GameObject>> CreateLevelViewAsync(const std::string&) override {
        // Completes without a frame passing. The result is null until a test assigns `view`.
        return engine::Task<engine::Ref<engine::GameObject>>::FromResult(view);
    }
    // Drops the reference without destroying the object. From then on both the creation and
    // GetViewInstance answer null until a test sets a new view.
    void ReleaseCurrentLevelView() override { view = nullptr; }
    engine::Ref<engine::GameObject> GetViewInstance() const override { return view; }
    engine::Ref<engine::GameObject> view;
};

// The view test by a pet's x: left of 5 fully on screen, from 5 to 6 partly, beyond it off.
class TestBorder final : public level::ICameraBorder {
public:
    bool IsInCameraView(const engine::Bounds& bounds, bool full) override {
        const float x = bounds.center.x;
        // The comparisons are strict and look at the centre alone, ignoring the size of the
        // bounds: x = 5 fails the full test but passes the partial one, and x = 6 fails both.
        return full ? x < 5.0f : x < 6.0f;
    }
};

// Records the camera's moves; a move takes its duration of game time, a zoom one frame.
class TestCamera final : public level::testing::StillCamera {
public:
    TestCamera() : StillCamera(5.0f, 10.0f) {}
    engine::Task<> ZoomOutToMax() override {
        journal.push_back("zoom out");
        return engine::NextFrame();
    }
    engine::Task<> MoveToPosition(engine::Vector3 position) override {
        // Shares the journal format of a timed move, so an instant move to x = 3 reads "move 3
        // 0.0".
        return MoveToPositionWithDuration(position, 0);
    }
    engine::Task<> MoveToPositionWithDuration(engine::Vector3 position, float duration) override {
        // Both numbers are cut, not rounded: x = 4.7 with a duration of 1.25 is written as "move 4
        // 1.2". The entry comes before the wait, so the journal lists moves in the order they
        // start.
        journal.push_back("move " + std::to_string(static_cast<int>(position.x)) + " " +
                          std::to_string(duration).substr(0, 3));
        return engine::Delay(duration);
    }
    std::vector<std::string> journal;
};

// A level object with one bare pet view per item at x = the given positions, paired by the
// controller with the model's items.
inline engine::GameObject& LevelWithPets(const std::vector<float>& xs,
                                         std::shared_ptr<level::ILevelModel> model,
                                         std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> clicks) {
    // The local variable shares its name with the namespace, yet `level::` below still finds the
    // namespace, because a name in front of `::` is looked up among namespaces and types, not
    // variables.
    auto& level = engine::GameObject::Create("Level");
    auto& controller = level.AddComponent<level::HiddenItemsViewController>();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        auto& pet = engine::GameObject::Create(("Pet" + std::to_string(i)).c_str(), &level);
        pet.GetTransform().SetPosition({xs[i], 0.0f, 0.0f});
        pet.AddComponent<level::HiddenItemView>();
    }
    // Comes after the loop so that the pet views already hang under the level object when the
    // controller is given its model. Positions are in place by then as well.
    controller.Construct(std::move(model), std::move(clicks));
    return level;
}

// Counts the commands and completes at once without running them, so none of their effects happen
// in a test that uses it.
class RecordingExecutor final : public framework::ICommandExecutor {
public:
    engine::Task<> ExecuteAsync(const framework::CommandCall&) override {
        ++calls;
        return engine::Task<>::CompletedTask();
    }
    int calls = 0;
};

// Lets a fixture state its registrations as a lambda instead of writing an installer class.
// `configure` has to be assigned before the container is built, since calling an empty
// std::function throws.
class FunctionInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(FunctionInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override { configure(builder); }
    std::function<void(engine::ContainerBuilder&)> configure;
};

// Builds new data on each call, so pets found in an earlier level do not carry over into the next
// one.
inline std::shared_ptr<app::LevelData> FreshLine() {
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    return line;
}

// Call Build first, then ShowHud, then Widget: the scope, the screen and its widgets come into
// being in that order. The doubles with initializers exist before Build, so a test can adjust them
// either side of it.
class LevelBoostersFixture : public leveltest::LevelUiFixture {
protected:
    // `hudWidgets` false leaves the booster widgets off the HUD.
    void Build(std::int32_t regularIndex = 10, bool hudWidgets = true) {
        // Set before the whistle handler is resolved below, so the handler is created with the
        // wanted level already current.
        progress->regularIndex.SetValue(regularIndex);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        // The handler reports these two numbers as its LifeTime, 10 seconds, and its
        // PetsForSearchCount, 3. The offer tests rely on both: a fill that drains in 10 seconds,
        // and no offer once fewer than 3 pets remain.
        auto whistleBalance = std::make_shared<WhistleBalance>(10.0f, 3);
        whistleBalance->SetName(WhistleBalance::BALANCE_ID);
        balance->Register(whistleBalance);
        magnifier = std::make_shared<FramesHandler>(input, BoosterId::Magnifier, 5);
        bone = std::make_shared<FramesHandler>(input, BoosterId::Bone, 2);
        // The service holds the magnifier and the bone. The whistle handler is registered on its
        // own in the container below.
        boosters =
            std::make_shared<BoostersService>(std::vector<std::shared_ptr<IBoosterHandler>>{magnifier, bone});
        // `hudWidgets` is captured by value, so the template builder does not depend on this
        // function's parameter still being alive when it runs.
        BuildScope(
            {{"GameplayHud", [hudWidgets]() -> engine::GameObject& { return HudTemplate(hudWidgets); }},
             {"TextPopup",
              []() -> engine::GameObject& {
                  return leveltest::PopupTemplate<level::TextPopup>("TextPopup");
              }},
             {"WhistlePopup",
              []() -> engine::GameObject& {
                  return leveltest::PopupTemplate<WhistlePopup>("WhistlePopup");
              }}},
            [this](engine::GameObject& scopeObject) {
                scopeObject.AddComponent<framework::MessageBrokerScopeInstaller>();
                scopeObject.AddComponent<FunctionInstaller>()
                    .configure = [this](engine::ContainerBuilder& builder) {
                    // The doubles are registered under their interfaces, which is how the code
                    // under test asks for them; the fixture keeps its own pointers to the same
                    // objects and steers them through those.
                    builder.RegisterInstance<IBoostersService>(boosters);
                    builder.RegisterInstance<ui::IUIInputSystem>(input);
                    builder.RegisterInstance<ads::IAdvertisementService>(adsService);
                    builder.RegisterInstance<ads::IFreeTimeService>(freeTime);
                    builder.RegisterInstance<app::IRemoteConfigService>(remoteConfig);
                    builder.RegisterInstance<framework::IBalance>(balance);
                    builder.RegisterInstance<level::ILevelModel>(model);
                    builder.RegisterInstance<level::ILevelProgressProvider>(progress);
                    builder.RegisterInstance<level::ILevelViewFactory>(views);
                    builder.RegisterInstance<level::ICameraBorder>(border);
                    builder.RegisterInstance<level::ICameraModel>(camera);
                    builder.RegisterInstance(std::make_shared<engine::AudioManager>());
                    builder.Register<ads::RemoteConfigProjectSettings>(engine::Lifetime::Singleton).AsSelf();
                    // A singleton, so the handler a test drives through `whistle` is the one the
                    // HUD's offer widget listens to.
                    builder.Register<EventWhistleBoosterHandler>(engine::Lifetime::Singleton).AsSelf();
                };
            });
        // Has to follow BuildScope, as the container does not exist before. The frame of zero
        // seconds after it lets pending start-up work run without moving the game clock.
        whistle = scope->GetContainer()->Resolve<EventWhistleBoosterHandler>();
        player.StepFrame(0.0);
    }

    static engine::GameObject& HudTemplate(bool widgets) {
        auto& hud = leveltest::PopupTemplate<level::GameplayHud>("GameplayHud");
        if (widgets) {
            engine::GameObject::Create("Magnifier", &hud).AddComponent<ClickableBoosterViewModel>();
            auto& boneWidget = engine::GameObject::Create("Bone", &hud).AddComponent<BoneBoosterViewModel>();
            boneWidget.boneSpawnParent = &engine::GameObject::Create("Spawn", &boneWidget.GetGameObject());
            engine::GameObject::Create("Whistle", &hud).AddComponent<EventWhistleViewModel>();
        }
        // Runs after the children are created, because the container collects what is there at
        // this moment. Without widgets it simply finds none of the boosters.
        hud.GetComponent<ui::WidgetsContainer>()->FillFromChildren();
        return hud;
    }

    void ShowHud() { Await(Manager().ShowScreenAsync<level::GameplayHud, level::GameplayHudData>({})); }

    // The HUD owns the widget, so the pointer is good while the screen lives. The offer tests
    // check it for null before use.
    template <class T>
    T* Widget() {
        return Manager().GetWidgetFromScreen<T>(typeid(level::GameplayHud));
    }

    // Prepares the model alone. The whistle handler keeps its earlier settings until the test also
    // calls its Initialize and SetWhistleInActive, as a real load would.
    void StartLevel(std::int32_t pets) {
        auto config = std::make_shared<level::LevelConfig>();
        config->PetsToFind = pets;
        model->Initialize(FreshLine(), config);
    }

    // Steps frames of `dt` seconds until `seconds` have passed.
    void StepSeconds(double seconds, double dt = 0.05) {
        // Adding a half rounds to the nearest frame, so 2.9 / 0.05 gives 58 frames even if the
        // division lands slightly below. A time that is no multiple of `dt` is rounded too: 0.12 s
        // steps 2 frames.
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) {
            player.StepFrame(dt);
        }
    }

    bool TextPopupShown() {
        level::TextPopup* popup = nullptr;
        // The order matters: the pointer is read only after the lookup succeeds. Comparing the
        // text id keeps a text popup with another message from counting.
        return Manager().TryGetPopup(popup) && popup->IsActive() &&
               popup->MessageTextId().Value() == "video_not_loaded";
    }

    std::shared_ptr<ui::UIInputSystem> input = std::make_shared<ui::UIInputSystem>();
    std::shared_ptr<ScriptedAds> adsService = std::make_shared<ScriptedAds>();
    std::shared_ptr<TestFreeTime> freeTime = std::make_shared<TestFreeTime>();
    std::shared_ptr<TestRemoteConfig> remoteConfig = std::make_shared<TestRemoteConfig>();
    std::shared_ptr<TestBalance> balance = std::make_shared<TestBalance>();
    std::shared_ptr<level::LevelModel> model = std::make_shared<level::LevelModel>();
    std::shared_ptr<TestProgressProvider> progress = std::make_shared<TestProgressProvider>();
    std::shared_ptr<TestViewFactory> views = std::make_shared<TestViewFactory>();
    std::shared_ptr<TestBorder> border = std::make_shared<TestBorder>();
    std::shared_ptr<TestCamera> camera = std::make_shared<TestCamera>();
    // These four stay null until Build fills them.
    std::shared_ptr<FramesHandler> magnifier;
    std::shared_ptr<FramesHandler> bone;
    std::shared_ptr<BoostersService> boosters;
    std::shared_ptr<EventWhistleBoosterHandler> whistle;
};

}  // namespace meta::testing
