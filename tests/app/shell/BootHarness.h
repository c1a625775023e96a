// A boot scene and a game scene for the shell's tests. The application scope template holds the
// shell's installers, an analytics stand-in and the test's own steps; the game scene holds a
// gameplay scope with a scripted tutorial service and a game entry that records what it is asked
// (and, when told to, keeps the state switch pending until the test lets it finish).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/contracts/IAnalyticService.h"
#include "analytics/contracts/IPlayerProfile.h"
#include "app/shell/BootScene.h"
#include "app/shell/GameStateMachineInstaller.h"
#include "app/shell/GameplayScope.h"
#include "app/shell/IGameEntry.h"
#include "app/shell/SceneLoader.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/balance/IBalance.h"
#include "framework/di/ComponentInstaller.h"
#include "tutorial/contracts/ITutorialService.h"

namespace app::test {

class ScriptedTutorial : public tutorial::ITutorialService {
public:
    bool enabled = false;
    bool completed = true;
    bool started = false;

    void Initialize(std::shared_ptr<tutorial::TutorialProgressData>) override {}
    bool IsMainTutorialCompleted() const override { return completed; }
    bool IsMainTutorialStarted() const override { return started; }
    bool IsTutorialEnabled() const override { return enabled; }
    bool IsTutorialCompleted(std::string_view) const override { return completed; }
};

class RecordingEntry : public IGameEntry {
public:
    std::vector<std::string> calls;
    // Runs inside each call, before it returns: what the test wants to look at then.
    std::function<void()> onCall;
    bool holdSwitch = false;
    engine::TaskCompletionSource<> gate;

    engine::Task<> MoveToLobby() override { return Call("lobby"); }
    engine::Task<> MoveToGameplay() override { return Call("gameplay"); }

private:
    engine::Task<> Call(const char* what) {
        calls.push_back(what);
        if (onCall) {
            onCall();
        }
        return holdSwitch ? gate.Task() : engine::Task<>::CompletedTask();
    }
};

class SilentAnalytics : public analytics::IAnalyticService {
public:
    using Interfaces = engine::Interfaces<analytics::IAnalyticService>;
    void SendAnalyticEvent(std::shared_ptr<analytics::IAnalyticEvent>) override {}
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
};

// The balance and the player profile the shell's own start-up steps need: the balance loads at
// once and consent counts as given, so those steps finish on their first check.
class ReadyBalance : public framework::IBalance {
public:
    using Interfaces = engine::Interfaces<framework::IBalance>;
    engine::Task<> InitializeAsync(framework::BalanceProgress) override {
        return engine::Task<>::CompletedTask();
    }
    std::shared_ptr<framework::IBalanceObject> Find(const framework::BalanceKey&) const override {
        return nullptr;
    }
    void RegisterObject(std::shared_ptr<framework::IBalanceObject>, std::type_index,
                        std::type_index) override {}
};

class ConsentingProfile : public analytics::IPlayerProfile {
public:
    using Interfaces = engine::Interfaces<analytics::IPlayerProfile>;
    bool IsConsentAccepted() const override { return true; }
    void SetConsentAccepted(bool) override {}
    std::string UserID() const override { return "test-player"; }
};

// Runs a registration function of the test in the scope it sits on.
class LambdaInstaller : public framework::ComponentInstaller {
public:
    explicit LambdaInstaller(std::function<void(engine::ContainerBuilder&)> configure)
        : configure_(std::move(configure)) {}
    void Configure(engine::ContainerBuilder& builder) override { configure_(builder); }

private:
    std::function<void(engine::ContainerBuilder&)> configure_;
};

class TestGameplayScope : public GameplayScope {
public:
    static std::shared_ptr<ScriptedTutorial>& Tutorial() {
        static std::shared_ptr<ScriptedTutorial> tutorial;
        return tutorial;
    }
    static std::shared_ptr<RecordingEntry>& Entry() {
        static std::shared_ptr<RecordingEntry> entry;
        return entry;
    }

protected:
    void Configure(engine::ContainerBuilder& builder) override {
        GameplayScope::Configure(builder);
        if (Tutorial()) {
            builder.RegisterInstance(Tutorial()).As<tutorial::ITutorialService>();
        }
        builder.RegisterInstance(Entry()).As<IGameEntry>();
    }
};

// The scenes "Bootstrap" and "GameScene"; `steps` adds the test's start-up steps to the
// application scope, after the shell's installers.
void RegisterTestScenes(std::function<void(engine::ContainerBuilder&)> steps = {});

}  // namespace app::test
