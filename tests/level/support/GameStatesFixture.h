// Set-up of the game-state tests: the lobby fixture plus recording stand-ins of what the gameplay
// and win states call beyond the lobby (interstitial, interaction switch, tutorials, clock,
// camera, level manager), the real level model and command executor, the level message brokers,
// and traced "WinPopup", "CounterPopup" and "GameplayHud" views. A load of the stand-in level
// manager initializes the real model with the config, so finds end the level through the real
// win trigger and end command.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/contracts/AdStandins.h"
#include "engine/di/EntryPoints.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "engine/reactive/Subject.h"
#include "level/camera/ICameraModel.h"
#include "level/hud/GameplayHud.h"
#include "level/loading/ILevelManager.h"
#include "level/model/LevelModel.h"
#include "level/play/IGameInteractionService.h"
#include "level/play/ITimerService.h"
#include "level/play/end/GameWinTrigger.h"
#include "level/popups/CounterPopup.h"
#include "level/states/WinPopup.h"
#include "meta/boosters/LevelMessages.h"
#include "tests/level/support/LobbyFixture.h"
#include "tests/level/support/StillCamera.h"
#include "tutorial/contracts/ITutorialService.h"

namespace leveltest {

class TestInterstitial : public ads::LevelInterstitialService {
public:
    explicit TestInterstitial(Trace trace) : trace_(std::move(trace)) {}
    engine::Task<> TryShowInterstitialIfReady() override {
        trace_->push_back("interstitial");
        return engine::Task<>::CompletedTask();
    }

private:
    Trace trace_;
};

// Keeps a balance rather than a flag: two disables and one enable leave `disabled` at 1, and an
// enable without a disable takes it to -1, so a test can check that the switches were matched.
class TestInteraction : public level::IGameInteractionService {
public:
    explicit TestInteraction(Trace trace) : trace_(std::move(trace)) {}
    void DisableInteraction() override {
        ++disabled;
        trace_->push_back("interaction off");
    }
    void EnableInteraction() override {
        --disabled;
        trace_->push_back("interaction on");
    }
    int disabled = 0;

private:
    Trace trace_;
};

class TestTutorials : public tutorial::ITutorialService {
public:
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData>) override {}
    bool IsMainTutorialCompleted() const override { return mainCompleted; }
    bool IsMainTutorialStarted() const override { return true; }
    bool IsTutorialEnabled() const override { return true; }
    // Only the big-level gameplay tutorial counts: the bone tutorial is never done, so no bone
    // flies at a level's start.
    bool IsTutorialCompleted(std::string_view id) const override {
        return id == "BigLevelGameplayTutorial" && bigLevelGameplayCompleted;
    }
    bool mainCompleted = true;
    // Clearing this makes every tutorial id count as not completed, since no other id gets past
    // the comparison; `mainCompleted` is separate and has no effect on it.
    bool bigLevelGameplayCompleted = true;
};

// A clock that does not tick: stepping frames leaves `seconds_` at 0 and raises no time-out, so a
// timed level in a test is not cut short. Only the active and pause properties follow the calls.
class TestTimer : public level::ITimerService {
public:
    explicit TestTimer(Trace trace) : trace_(std::move(trace)) {}
    const engine::IReadOnlyReactiveProperty<std::int32_t>& SecondsRemaining() const override {
        return seconds_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsActive() const override { return active_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsPause() const override { return pause_; }
    const engine::IObservable<engine::Unit>& TimeOut() const override { return timeOut_; }
    // The duration goes into the trace alone, so a start with 90 reads "timer start 90" while
    // SecondsRemaining stays 0.
    void StartTimer(std::int32_t duration) override {
        trace_->push_back("timer start " + std::to_string(duration));
        active_.SetValue(true);
    }
    void SetPause(bool value) override { pause_.SetValue(value); }
    void StopTimer() override {
        trace_->push_back("timer stop");
        active_.SetValue(false);
    }

private:
    Trace trace_;
    engine::ReactiveProperty<std::int32_t> seconds_{0};
    engine::ReactiveProperty<bool> active_{false};
    engine::ReactiveProperty<bool> pause_{false};
    engine::Subject<engine::Unit> timeOut_;
};

class TestCamera : public level::testing::StillCamera {
public:
    explicit TestCamera(Trace trace) : trace_(std::move(trace)) {}
    engine::Task<> ZoomInToLevel() override {
        trace_->push_back("zoom in");
        return engine::Task<>::CompletedTask();
    }

private:
    Trace trace_;
};

// Loads by initializing the real model; fails when `fail` is set.
class TestLevelManager : public level::ILevelManager {
public:
    TestLevelManager(Trace trace, std::shared_ptr<level::ILevelModel> model)
        : trace_(std::move(trace)), model_(std::move(model)) {}
    engine::Task<> LoadLevel(std::shared_ptr<const level::LevelConfig> config,
                             std::shared_ptr<app::LevelData> progress) override {
        // Written before the failure check, so a failed load leaves its entry too, and before
        // `progress` is moved from below, after which it could no longer be read. `progress` must
        // not be null.
        trace_->push_back("load level " + std::to_string(progress->CurrentLevel()));
        if (fail) {
            // The error travels in the returned task instead of being thrown from the call, and
            // the model stays as it was.
            return engine::Task<>::FromException(
                engine::InvalidOperationException("the level template is missing"));
        }
        model_->Initialize(std::move(progress), std::move(config));
        return engine::Task<>::CompletedTask();
    }
    // Read at each load, so a test may set it after SetUp and clear it again for a retry.
    bool fail = false;

private:
    Trace trace_;
    std::shared_ptr<level::ILevelModel> model_;
};

// The members that write to the trace start out null, because the trace belongs to the fixture;
// GameStatesFixture::SetUp fills them. The others need no trace and exist from construction,
// except the level manager, which SetUp makes over `model`.
struct GameplayServices {
    std::shared_ptr<TestInterstitial> interstitial;
    std::shared_ptr<TestInteraction> interaction;
    std::shared_ptr<TestTutorials> tutorials = std::make_shared<TestTutorials>();
    std::shared_ptr<TestTimer> timer;
    std::shared_ptr<TestCamera> camera;
    std::shared_ptr<level::LevelModel> model = std::make_shared<level::LevelModel>();
    std::shared_ptr<TestLevelManager> levelManager;
};

class GameplayTestInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(GameplayTestInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override {
        // The cast sets the type that AsSelf registers: without it the service would be known as
        // TestInterstitial and a lookup of LevelInterstitialService would not find it.
        builder
            .RegisterInstance(std::static_pointer_cast<ads::LevelInterstitialService>(services->interstitial))
            .AsSelf();
        builder.RegisterInstance(services->interaction).As<level::IGameInteractionService>();
        builder.RegisterInstance(services->tutorials).As<tutorial::ITutorialService>();
        builder.RegisterInstance(services->timer).As<level::ITimerService>();
        builder.RegisterInstance(services->camera).As<level::ICameraModel>();
        builder.RegisterInstance(services->model).As<level::ILevelModel>();
        builder.RegisterInstance(services->levelManager).As<level::ILevelManager>();
        builder.RegisterEntryPoint<level::GameWinTrigger>();
        auto options = engine::RegisterMessageBrokers(builder);
        engine::RegisterMessageBroker<meta::StartLevelMsg>(builder, *options);
        engine::RegisterMessageBroker<meta::PreEndLevelMsg>(builder, *options);
        engine::RegisterMessageBroker<meta::EndLevelMsg>(builder, *options);
    }
    // Not owned and not checked for null in Configure, so it has to be set before the scope is
    // configured; AddInstallers does it right after adding the component.
    GameplayServices* services = nullptr;
};

class GameStatesFixture : public LobbyFixture {
protected:
    void SetUp() override {
        gameplay.interstitial = std::make_shared<TestInterstitial>(trace);
        gameplay.interaction = std::make_shared<TestInteraction>(trace);
        gameplay.timer = std::make_shared<TestTimer>(trace);
        gameplay.camera = std::make_shared<TestCamera>(trace);
        gameplay.levelManager = std::make_shared<TestLevelManager>(trace, gameplay.model);
        LobbyFixture::SetUp();
    }
    void AddInstallers(engine::GameObject& scope) override {
        scope.AddComponent<GameplayTestInstaller>().services = &gameplay;
    }
    void AddTemplates(std::vector<std::pair<std::string, Builder>>& templates) override {
        // A copy of the shared pointer, so the builder kept by the content registry writes to this
        // test's trace without holding the fixture.
        Trace t = trace;
        templates.push_back({"GameplayHud", []() -> engine::GameObject& {
                                 return PopupTemplate<level::GameplayHud>("GameplayHud");
                             }});
        templates.push_back({"CounterPopup", []() -> engine::GameObject& {
                                 return PopupTemplate<level::CounterPopup>("CounterPopup");
                             }});
        templates.push_back({"WinPopup", [t]() -> engine::GameObject& { return WinPopupTemplate(t); }});
    }

    static engine::GameObject& WinPopupTemplate(Trace t) {
        auto& object = PopupTemplate<level::WinPopup>("WinPopup");
        auto& popup = *object.GetComponent<level::WinPopup>();
        auto& background = engine::GameObject::Create("Background");
        background.SetParent(&object);
        popup.backgroundObject = &background;
        popup.postShowAnimation = &TracedAnimation::Add(object, t, "win post show");
        popup.cleanContentAnimation = &TracedAnimation::Add(object, t, "win clean content");
        popup.preHideAnimation = &TracedAnimation::Add(object, t, "win pre hide");
        // Fixed here so tests can count on them: passed to StepSeconds, 1.5 gives 90 frames and
        // 0.3 gives 18.
        popup.confettiParticleDuration = 1.5f;
        popup.confettiParticleCloseDelay = 0.3f;
        return object;
    }

    GameplayServices gameplay;
};

}  // namespace leveltest
