// Set-up of the lose-state tests: the level UI scope with the real state machine, the lose state
// and its two popups, the curtain, real player health and message brokers, and a test ad service
// whose videos succeed, fail or wait. The states the lose state leads to are probes that write
// how they were entered, so the tests read one trace of what the lose state did and requested.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/contracts/IAdvertisementService.h"
#include "app/data/LevelData.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Inject.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "engine/ui/EventSystem.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/statemachine/Factory.h"
#include "framework/statemachine/StateMachine.h"
#include "level/config/BigLevelConfig.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/play/PlayerHealth.h"
#include "level/popups/CurtainPopup.h"
#include "level/popups/HealthLeftPopup.h"
#include "level/popups/TimeOutPopup.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"
#include "level/states/LoseState.h"
#include "meta/boosters/LevelMessages.h"
#include "tests/level/support/LevelUiFixture.h"
#include "tests/level/support/TracedAnimation.h"

namespace leveltest {

// Gives the load type the spelling the expected trace lines use. A value outside the three cases
// falls through the switch and reads "?", so it cannot pass for one of the known names.
inline const char* LoadTypeName(level::LevelLoadType type) {
    switch (type) {
        case level::LevelLoadType::Load:
            return "Load";
        case level::LevelLoadType::Restart:
            return "Restart";
        case level::LevelLoadType::Continue:
            return "Continue";
    }
    return "?";
}

// Two-way choice: whatever is not Big is written as "regular".
inline const char* LevelTypeName(level::LevelType type) {
    return type == level::LevelType::Big ? "big" : "regular";
}

// Stands where the gameplay state or the lobby would be entered.
class GameplayProbe : public framework::IPayloadedState<level::GameplayStatePayload> {
public:
    // The trace is a shared pointer, so each probe writes into the same vector as the fixture and
    // lines from different sources keep their real order.
    explicit GameplayProbe(Trace trace) : trace_(std::move(trace)) {}
    engine::Task<> Enter(level::GameplayStatePayload payload, engine::CancellationToken) override {
        // A restart of a regular level gives "enter gameplay regular Restart". The two flags add a
        // suffix only when set, and the tests compare whole lines, so a flag set by mistake makes
        // "... Restart first" and fails the match.
        trace_->push_back(std::string("enter gameplay ") + LevelTypeName(payload.LevelType) + " " +
                          LoadTypeName(payload.LoadType) + (payload.IsFirstGameInSession ? " first" : "") +
                          (payload.IsFromLobbySession ? " from-lobby" : ""));
        return engine::Task<>::CompletedTask();
    }
    engine::Task<> Exit(engine::CancellationToken) override { return engine::Task<>::CompletedTask(); }

private:
    Trace trace_;
};

class LobbyProbe : public framework::IPayloadedState<level::LobbyStatePayload> {
public:
    explicit LobbyProbe(Trace trace) : trace_(std::move(trace)) {}
    engine::Task<> Enter(level::LobbyStatePayload payload, engine::CancellationToken) override {
        // Any load type but AnyLevelLose becomes "enter lobby other", so a test that expects the
        // lose line also checks the payload and not just that the lobby was reached.
        trace_->push_back(payload.LoadType == level::LobbyLoadType::AnyLevelLose ? "enter lobby AnyLevelLose"
                                                                                 : "enter lobby other");
        return engine::Task<>::CompletedTask();
    }
    engine::Task<> Exit(engine::CancellationToken) override { return engine::Task<>::CompletedTask(); }

private:
    Trace trace_;
};

// Wraps the trace in a type of its own, so the container can hand it to ProbeFactory by type.
struct ProbeLog {
    ENGINE_TYPE_NAME(ProbeLog)
    Trace trace;
};

// The machine's own factory for every state but the two the lose state leads to.
class ProbeFactory : public framework::IFactory {
public:
    ENGINE_TYPE_NAME(ProbeFactory)
    using Inject = engine::Inject<engine::IObjectResolver, ProbeLog>;
    // Both probes are made once here from the log's trace, and GetState hands out the same two
    // objects on every request.
    ProbeFactory(std::shared_ptr<engine::IObjectResolver> resolver, std::shared_ptr<ProbeLog> log)
        : real_(std::move(resolver)),
          gameplay_(std::make_shared<GameplayProbe>(log->trace)),
          lobby_(std::make_shared<LobbyProbe>(log->trace)) {}
    // Matches on the type asked for, not on the type returned: a request for GameplayState gets a
    // probe that shares only the payload interface with it. A state the lose state newly leads to
    // needs its own probe here, or the real one is built.
    std::shared_ptr<framework::IExitState> GetState(const engine::TypeDescriptor& type) override {
        if (type.type == typeid(level::GameplayState)) {
            return gameplay_;
        }
        if (type.type == typeid(level::LobbyState)) {
            return lobby_;
        }
        // The lose state comes through here, so the state under test is built by the real factory
        // with its registered services.
        return real_.GetState(type);
    }
    std::shared_ptr<framework::ITransition> GetTransition(const engine::TypeDescriptor& type) override {
        return real_.GetTransition(type);
    }

private:
    framework::Factory real_;
    std::shared_ptr<GameplayProbe> gameplay_;
    std::shared_ptr<LobbyProbe> lobby_;
};

// Rewarded videos: `ready` answers CanShowRewardedVideo; a shown video writes its placement and
// reward id and ends as `outcome` says: paid, not paid, broken, or waiting for `Finish`.
class TestAds : public ads::IAdvertisementService {
public:
    enum class Outcome { Success, Fail, Wait, Break };
    explicit TestAds(Trace trace) : trace_(std::move(trace)) {}
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    bool CanShowRewardedVideo() const override { return ready; }
    // Writes its line before looking at `outcome`, so a video that breaks or waits still counts as
    // started. `outcome` is read at the moment of the call; changing it later does not affect a
    // video already shown.
    engine::Task<ads::RewardVideoResult> ShowRewardedVideo(std::string placementId,
                                                           std::string rewardId) override {
        trace_->push_back("video " + placementId + " " + rewardId);
        if (outcome == Outcome::Break) {
            // The error travels inside the returned task, so the caller meets it when it awaits
            // the task and not at the call itself.
            return engine::Task<ads::RewardVideoResult>::FromException(
                engine::InvalidOperationException("the video player broke"));
        }
        if (outcome == Outcome::Wait) {
            // Each waiting video gets a new source, as a task can be completed only once. `Finish`
            // therefore ends the latest waiting video, and an earlier one left unfinished can no
            // longer be ended.
            pending = engine::TaskCompletionSource<ads::RewardVideoResult>();
            return pending.Task();
        }
        ads::RewardVideoResult result;
        // Wait and Break have already returned, so this separates Success from Fail: a Fail video
        // ends normally but without its reward.
        result.IsSuccess = outcome == Outcome::Success;
        return engine::Task<ads::RewardVideoResult>::FromResult(result);
    }
    // Call it after a video was shown with the Wait outcome, and once for each such video. Called
    // earlier, it would complete a source that the next waiting show replaces.
    void Finish(bool success) {
        ads::RewardVideoResult result;
        result.IsSuccess = success;
        pending.SetResult(result);
    }
    engine::Task<> ShowInterstitialVideo(std::string) override { return engine::Task<>::CompletedTask(); }
    float GetBannerHeight() const override { return 0.0f; }

    bool ready = true;
    Outcome outcome = Outcome::Success;
    engine::TaskCompletionSource<ads::RewardVideoResult> pending;

private:
    Trace trace_;
};

// The current level of each line: a plain level config, and a big one with 45 restore seconds.
class TestLoseConfigs : public level::ILevelConfigProvider {
public:
    // The 45 seconds are what the time-out popup must show as "+45 sec", so the expected text
    // changes with this number.
    TestLoseConfigs() { big->restoreTimeInSeconds = 45; }
    engine::Task<std::shared_ptr<level::LevelConfig>> GetLevelConfigAsync(level::LevelType type,
                                                                          std::int32_t) override {
        // The level number is ignored: each type has a single config, and any type but Big gets
        // the regular one.
        return engine::Task<std::shared_ptr<level::LevelConfig>>::FromResult(
            type == level::LevelType::Big ? std::static_pointer_cast<level::LevelConfig>(big) : regular);
    }
    engine::Task<std::shared_ptr<level::LevelConfig>> GetCurrentLevelConfigAsync(
        level::LevelType type) override {
        return GetLevelConfigAsync(type, 0);
    }
    std::shared_ptr<level::LevelConfig> regular = std::make_shared<level::LevelConfig>();
    std::shared_ptr<level::BigLevelConfig> big = std::make_shared<level::BigLevelConfig>();
};

// `ads` starts empty because TestAds needs the trace; SetUp fills it before the scope is built.
// The configs need nothing and are made in place.
struct LoseServices {
    Trace trace;
    std::shared_ptr<TestAds> ads;
    std::shared_ptr<TestLoseConfigs> configs = std::make_shared<TestLoseConfigs>();
};

class LoseTestInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(LoseTestInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(services->ads).As<ads::IAdvertisementService>();
        builder.RegisterInstance(services->configs).As<level::ILevelConfigProvider>();
        // Singletons matter here: the health and the machine the fixture resolves must be the very
        // objects the lose state works with, or the tests would watch an idle copy.
        builder.Register<level::PlayerHealth>(engine::Lifetime::Singleton).As<level::IPlayerHealth>();
        engine::RegisterMessageBrokers(builder);
        builder.Register<framework::StateMachine>(engine::Lifetime::Singleton).As<framework::IStateMachine>();
        auto log = std::make_shared<ProbeLog>();
        // Copies the pointer, not the lines, so the probes write into the fixture's vector.
        log->trace = services->trace;
        builder.RegisterInstance(log).AsSelf();
        // Registered as the machine's IFactory, this is the point where the two probes take the
        // place of the real states.
        builder.Register<ProbeFactory>(engine::Lifetime::Singleton).As<framework::IFactory>();
    }
    // Not owned: it points at the fixture's member. Configure uses it without a null check, so it
    // must be set before Configure runs.
    LoseServices* services = nullptr;
};

class LoseFixture : public LevelUiFixture {
protected:
    void SetUp() override {
        // The trace and the ads must be in `services` before BuildScope, because the installer
        // registers what it finds there.
        services.trace = trace;
        services.ads = std::make_shared<TestAds>(trace);
        Trace t = trace;
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        BuildScope(
            {{"CurtainPopup",
              [t, this]() -> engine::GameObject& {
                  auto& object = PopupTemplate<level::CurtainPopup>("CurtainPopup");
                  auto& closing = TracedAnimation::Add(object, t, "curtain close");
                  // The flag is read when this builder runs and not when SetUp does, which is why
                  // the lambda captures `this` and a test can still set the flag in its body.
                  closing.fail = curtainBreaks;
                  object.GetComponent<level::CurtainPopup>()->internalShowAnimation = &closing;
                  return object;
              }},
             {"HealthLeftPopup",
              [t]() -> engine::GameObject& { return LosePopup<level::HealthLeftPopup>(t); }},
             {"TimeOutPopup", [t]() -> engine::GameObject& { return LosePopup<level::TimeOutPopup>(t); }}},
            [this](engine::GameObject& scope) {
                scope.AddComponent<LoseTestInstaller>().services = &services;
            });
        // Needs the brokers that the installer registers, so it can only follow BuildScope.
        revives = Resolve<engine::ISubscriber<meta::ReviveUsedMsg>>()->Subscribe(
            [t](const meta::ReviveUsedMsg& message) { t->push_back("revive " + message.ReviveType()); });
        health = Resolve<level::IPlayerHealth>();
        level::LevelConfig config;
        // Three hearts and three confirmed misses set up a lost level. The 3 is also what a paid
        // revive is expected to bring back as "health 3".
        config.health = 3;
        health->Initialize(std::make_shared<app::LevelData>(), config);
        for (int i = 0; i < 3; ++i) {
            health->ConfirmMissClick();
        }
        // Subscribed after the misses, so their steps down are not in the trace. Zero is left out,
        // which keeps the trace to hearts the player has.
        healthWatch = health->Health().Subscribe([t](const std::int32_t& value) {
            if (value > 0) {
                t->push_back("health " + std::to_string(value));
            }
        });
    }

    void TearDown() override {
        // Both subscriptions end before the base tear-down, so nothing that happens during it can
        // write through them.
        revives.Dispose();
        healthWatch.Dispose();
        LevelUiFixture::TearDown();
    }

    // A popup that shows at once and hides over 0.2 s, so a press can land during its hide.
    template <class T>
    static engine::GameObject& LosePopup(Trace t) {
        const std::string name(engine::TypeNameOf<T>());
        engine::GameObject& object = PopupTemplate<T>(name.c_str());
        // Each hide writes "popup hide", which lets a test count how often the popup closed.
        object.template GetComponent<T>()->SetHideAnimation(&TracedAnimation::Add(object, t, "popup hide"));
        return object;
    }

    std::shared_ptr<framework::IStateMachine> Machine() { return Resolve<framework::IStateMachine>(); }
    // Null whenever another state is current, for example once a probe has been entered. The
    // pointer does not own the state, so use it at once and do not keep it across frames.
    level::LoseState* CurrentLose() {
        return dynamic_cast<level::LoseState*>(Machine()->CurrentState().Value().get());
    }

    // Takes the same road as the game, through the machine with a payload. The returned task needs
    // frames to finish, so the tests pass it to AwaitFrames.
    engine::Task<> Lose(level::LevelType type, meta::LevelResultType result) {
        return Machine()->GoTo<level::LoseState, level::LevelLosePayload>(
            level::LevelLosePayload{type, result});
    }

    // Moves the lines out and then clears, because a moved-from vector has no guaranteed content.
    // The vector object itself stays, so the probes and callbacks go on writing into it.
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> out = std::move(*trace);
        trace->clear();
        return out;
    }

    // Its pointer is copied into the ads, probes, popups and callbacks during set-up. Empty it
    // through TakeTrace, but do not assign a new vector, or those writers would be cut off.
    Trace trace = std::make_shared<std::vector<std::string>>();
    LoseServices services;
    // Read when the curtain is first made, at the first exit.
    bool curtainBreaks = false;
    std::shared_ptr<level::IPlayerHealth> health;
    engine::Disposable revives;
    engine::Disposable healthWatch;
};

}  // namespace leveltest
