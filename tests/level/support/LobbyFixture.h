// Shared set-up of the lobby and game-state tests: the level UI scope with the command executor,
// the game state machine, the animation speed booster, recording stand-ins of the services the
// lobby reads (level line, level configs, tournament, daily missions, music) and the real pet
// collection (pets at levels 2 and 6) and reward track (4 levels for 2 bones, then 4 for a
// magnifier) over a save side without files. The authored views (lobby screen, curtain,
// next-level popup with its two buttons and the sequence's widgets, text popup, pet card, reward
// popup) carry traced animations, so a test reads the order of what played from one trace.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/IMusicService.h"
#include "app/data/LevelData.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "events/contracts/DailyMissionButtonWidget.h"
#include "events/contracts/DailyMissionService.h"
#include "events/contracts/ILeaderboardService.h"
#include "events/contracts/LeaderboardEventButtonWidget.h"
#include "framework/commands/CommandInstaller.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/statemachine/StateMachineInstallation.h"
#include "level/config/BigLevelConfig.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/lobby/NextLevelButton.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/popups/CurtainPopup.h"
#include "level/popups/LobbyScreen.h"
#include "level/popups/TextPopup.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/collection/MoveToPetCollectionListWidget.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/reward/RewardService.h"
#include "meta/reward/RewardTemplates.h"
#include "tests/level/support/LevelUiFixture.h"
#include "tests/level/support/TracedAnimation.h"
#include "tests/meta/collection/CollectionTestSupport.h"
#include "tests/meta/reward/RewardTestSupport.h"
#include "ui/animation/AnimationSpeedBooster.h"

namespace leveltest {

struct LobbyWorld {
    Trace trace = std::make_shared<std::vector<std::string>>();
};

class TestMusic : public app::IMusicService {
public:
    explicit TestMusic(Trace trace) : trace_(std::move(trace)) {}
    bool IsActive() const override { return true; }
    // Ignored: IsActive stays true whatever is set, so music counts as switched on for whatever
    // asks.
    void SetActive(bool value) override { (void)value; }
    void StopAllMusic() override { trace_->push_back("music stop all"); }
    void StartGameplayMusic() override { trace_->push_back("music gameplay start"); }
    void StartLobbyMusic() override { trace_->push_back("music lobby start"); }
    void StopGameplayMusic() override { trace_->push_back("music gameplay stop"); }
    void StopLobbyMusic() override { trace_->push_back("music lobby stop"); }

private:
    Trace trace_;
};

class TestLeaderboard : public events::StandinLeaderboardService {
public:
    explicit TestLeaderboard(Trace trace) : trace_(std::move(trace)) {}
    void Start() override { trace_->push_back("tournament start"); }

private:
    Trace trace_;
};

class TestDailyMissions : public events::DailyMissionService {
public:
    explicit TestDailyMissions(Trace trace) : trace_(std::move(trace)) {}
    bool IsUnlocked() const override { return unlocked; }
    bool IsPopupShown() const override { return shown; }
    // Leaves `shown` alone, so a test that wants the popup to count as shown afterwards sets the
    // flag itself.
    engine::Task<> ShowPopup() override {
        trace_->push_back("daily missions popup");
        return engine::Task<>::CompletedTask();
    }
    bool unlocked = false;
    bool shown = false;

private:
    Trace trace_;
};

// The level properties and the level data are not linked: changing `regular` moves what operator[]
// reports but not what GetLevelData returns, so a test sets both where the code under test reads
// both.
class TestLevelLines : public level::ILevelProgressProvider {
public:
    const engine::IReadOnlyReactiveProperty<std::int32_t>& operator[](level::LevelType type) const override {
        return type == level::LevelType::Regular ? regular : big;
    }
    std::shared_ptr<app::LevelData> GetLevelData(level::LevelType type) const override {
        return type == level::LevelType::Regular ? regularData : bigData;
    }
    engine::ReactiveProperty<std::int32_t> regular{0};
    engine::ReactiveProperty<std::int32_t> big{0};
    std::shared_ptr<app::LevelData> regularData = MakeLine();
    std::shared_ptr<app::LevelData> bigData = MakeLine();

    // Each call builds a fresh record with its own statistics, so progress on the regular line
    // does not show on the big one.
    static std::shared_ptr<app::LevelData> MakeLine() {
        auto line = std::make_shared<app::LevelData>();
        line->StatisticData = std::make_shared<app::LevelStatisticData>();
        return line;
    }
};

// Level configs by index (a big-level config for the big line, with its default clock): hard where
// listed; a pending lookup when `hold` is set, a failing one when `fail` is set.
class TestConfigs : public level::ILevelConfigProvider {
public:
    engine::Task<std::shared_ptr<level::LevelConfig>> GetLevelConfigAsync(level::LevelType type,
                                                                          std::int32_t levelIndex) override {
        // Checked before `hold`, so with both set the lookup fails at once and nothing is left
        // pending.
        if (fail) {
            return engine::Task<std::shared_ptr<level::LevelConfig>>::FromException(
                engine::KeyNotFoundException("no config"));
        }
        std::shared_ptr<level::LevelConfig> config = type == level::LevelType::Big
                                                         ? std::make_shared<level::BigLevelConfig>()
                                                         : std::make_shared<level::LevelConfig>();
        // The presence of the index decides, not the mapped value: after hard[3] = false level 3
        // is still Hard, and erasing the entry makes it Easy again.
        config->Difficulty =
            hard.count(levelIndex) != 0 ? level::LevelDifficulty::Hard : level::LevelDifficulty::Easy;
        config->PetsToFind = petsToFind;
        if (hold) {
            // Every held lookup replaces the source, so Release completes the latest one: after
            // two held lookups in a row the first stays pending. The config was filled in above,
            // so later changes to `hard` or `petsToFind` do not reach it.
            pending = engine::TaskCompletionSource<std::shared_ptr<level::LevelConfig>>();
            pendingConfig = config;
            return pending.Task();
        }
        return engine::Task<std::shared_ptr<level::LevelConfig>>::FromResult(config);
    }
    engine::Task<std::shared_ptr<level::LevelConfig>> GetCurrentLevelConfigAsync(
        level::LevelType type) override {
        // Index 0 is used whatever level the line is at, so an entry for 0 in `hard` decides the
        // difficulty of the current level; `hold` and `fail` apply here too.
        return GetLevelConfigAsync(type, 0);
    }
    // Call once for each held lookup and after it was made; clearing `hold` affects later lookups
    // and does not finish the pending one.
    void Release() { pending.SetResult(pendingConfig); }

    std::map<std::int32_t, bool> hard;
    std::int32_t petsToFind = 3;
    bool hold = false;
    bool fail = false;
    engine::TaskCompletionSource<std::shared_ptr<level::LevelConfig>> pending;
    std::shared_ptr<level::LevelConfig> pendingConfig;
};

// The lobby widgets the end-of-level sequence animates, as children of `popup`.
inline void AddSequenceWidgets(engine::GameObject& popup, Trace t) {
    auto& missions = engine::GameObject::Create("missions", &popup);
    missions.AddComponent<events::DailyMissionButtonWidget>().progressAnimation =
        &TracedAnimation::Add(missions, t, "mission progress", 0.1);
    auto& tournament = engine::GameObject::Create("tournament", &popup);
    tournament.AddComponent<events::LeaderboardEventButtonWidget>().progressAnimation =
        &TracedAnimation::Add(tournament, t, "tournament score", 0.1);
    auto& collection = engine::GameObject::Create("collection", &popup);
    collection.AddComponent<meta::MoveToPetCollectionListWidget>().SetAnimations(
        &TracedAnimation::Add(collection, t, "new pet", 0.1),
        &TracedAnimation::Add(collection, t, "pet mark", 0.1));
    meta::RewardTemplates::BuildRewardWidget(popup);
    // Has to follow the creation of the children, since it collects those present at the call. The
    // popup must already carry a WidgetsContainer, as objects from PopupTemplate do; the result is
    // not checked for null.
    popup.GetComponent<ui::WidgetsContainer>()->FillFromChildren();
}
// The shipped pet card with traced entrance and celebration.
inline engine::GameObject& PetCollectionPopupTemplate(Trace t) {
    engine::GameObject& object = meta::CollectionTemplates::BuildPetCollectionPopup();
    auto& popup = *object.GetComponent<meta::PetCollectionPopup>();
    popup.SetAnimations(&TracedAnimation::Add(object, t, "pet post show", 0.1),
                        &TracedAnimation::Add(object, t, "pet celebrate", 0.1),
                        &TracedAnimation::Add(object, t, "pet celebration hide", 0.1));
    return object;
}

struct LobbyServices {
    // Members are initialized before the body runs, so `save` exists here though it is declared
    // further down. The second step counts from the first: the magnifier takes 4 more levels, 8 in
    // all.
    LobbyServices() {
        save->balance->Register(
            meta::testing::Track({{4, meta::BoosterId::Bone, 2}, {4, meta::BoosterId::Magnifier, 1}}));
    }
    // These three stay null until LobbyFixture::SetUp, which has the trace they need; the rest can
    // be adjusted from construction on.
    std::shared_ptr<TestMusic> music;
    std::shared_ptr<TestLeaderboard> leaderboard;
    std::shared_ptr<TestDailyMissions> missions;
    std::shared_ptr<TestLevelLines> lines = std::make_shared<TestLevelLines>();
    std::shared_ptr<TestConfigs> configs = std::make_shared<TestConfigs>();
    std::shared_ptr<meta::CollectionService> collection = meta::testing::PetsAt({2, 6});
    std::shared_ptr<meta::testing::PlayerSide> save = std::make_shared<meta::testing::PlayerSide>();
    std::shared_ptr<meta::testing::TestAds> ads = std::make_shared<meta::testing::TestAds>();
};

class LobbyTestInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(LobbyTestInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(services->music).As<app::IMusicService>();
        builder.RegisterInstance(services->leaderboard).As<events::ILeaderboardService>();
        builder.RegisterInstance(std::static_pointer_cast<events::DailyMissionService>(services->missions))
            .AsSelf();
        builder.RegisterInstance(services->lines).As<level::ILevelProgressProvider>();
        builder.RegisterInstance(services->configs).As<level::ILevelConfigProvider>();
        // One instance for the whole scope, so a test that resolves it gets the same booster as
        // the code under test.
        builder.Register<ui::AnimationSpeedBooster>(engine::Lifetime::Singleton)
            .As<ui::IAnimationSpeedBooster>();
        builder.RegisterInstance(services->collection).As<meta::ICollectionService>();
        // Boosters, variables and balance come from one PlayerSide, so the reward service below
        // works on the track registered in the LobbyServices constructor, and a test can reach the
        // same objects through `services.save`.
        builder.RegisterInstance(services->save->boosters).As<meta::IBoostersService>();
        builder.RegisterInstance(services->save->variables).As<framework::IProgressVariables>();
        builder.RegisterInstance(services->save->balance).As<framework::IBalance>();
        builder.RegisterInstance(services->ads).As<ads::IAdvertisementService>();
        builder.Register<meta::RewardService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
        framework::StateMachineInstallation::RegisterStateMachine(builder);
    }
    // Borrowed from the fixture and set in the BuildScope callback, before the scope component
    // that runs Configure is added to the object.
    LobbyServices* services = nullptr;
};

class LobbyFixture : public LevelUiFixture {
protected:
    void SetUp() override {
        services.music = std::make_shared<TestMusic>(trace);
        services.leaderboard = std::make_shared<TestLeaderboard>(trace);
        services.missions = std::make_shared<TestDailyMissions>(trace);
        Trace t = trace;
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        std::vector<std::pair<std::string, Builder>> templates = {
            {"LobbyScreen",
             []() -> engine::GameObject& { return PopupTemplate<level::LobbyScreen>("LobbyScreen"); }},
            {"CurtainPopup",
             [t]() -> engine::GameObject& {
                 auto& object = PopupTemplate<level::CurtainPopup>("CurtainPopup");
                 // Showing the curtain means closing it over the screen, hence the entry "curtain
                 // close" for a show animation.
                 object.GetComponent<level::CurtainPopup>()->internalShowAnimation =
                     &TracedAnimation::Add(object, t, "curtain close");
                 return object;
             }},
            {"TextPopup",
             []() -> engine::GameObject& { return PopupTemplate<level::TextPopup>("TextPopup"); }},
            {"NextLevelPopup", [t]() -> engine::GameObject& { return NextLevelPopupTemplate(t); }},
            {"PetCollectionPopup", [t]() -> engine::GameObject& { return PetCollectionPopupTemplate(t); }},
            {"RewardPopup",
             []() -> engine::GameObject& { return meta::RewardTemplates::BuildRewardPopup(); }}};
        // Before BuildScope, which writes the catalog from this list: a template added later would
        // have no entry there and no registered builder.
        AddTemplates(templates);
        BuildScope(templates, [this](engine::GameObject& scope) {
            scope.AddComponent<framework::CommandInstaller>();
            scope.AddComponent<LobbyTestInstaller>().services = &services;
            AddInstallers(scope);
        });
    }
    // A derived fixture's own templates and installers, put on the scope before it is built.
    virtual void AddTemplates(std::vector<std::pair<std::string, Builder>>& templates) { (void)templates; }
    virtual void AddInstallers(engine::GameObject& scope) { (void)scope; }

    static engine::GameObject& NextLevelPopupTemplate(Trace t) {
        auto& object = PopupTemplate<level::NextLevelPopup>("NextLevelPopup");
        auto& popup = *object.GetComponent<level::NextLevelPopup>();
        popup.showContentAnimation = &TracedAnimation::Add(object, t, "content");
        popup.showBordersAnimation = &TracedAnimation::Add(object, t, "borders");
        popup.hideContentAnimation = &TracedAnimation::Add(object, t, "hide content");
        // One pass per button: "hard" makes the object "hard button" with entries "hard appear",
        // "hard collect" and "hard disappear". The last assignment picks the popup field by the
        // same word, so anything other than "hard" would land in the regular one.
        for (const char* kind : {"regular", "hard"}) {
            auto& child = engine::GameObject::Create(std::string(kind) + " button");
            child.SetParent(&object);
            auto& button = child.AddComponent<level::NextLevelButton>();
            button.appearAnimation = &TracedAnimation::Add(child, t, std::string(kind) + " appear");
            button.collectRewardAnimation = &TracedAnimation::Add(child, t, std::string(kind) + " collect");
            button.disappearAnimation = &TracedAnimation::Add(child, t, std::string(kind) + " disappear");
            (std::string(kind) == "hard" ? popup.hardNextLevelButton : popup.regularNextLevelButton) =
                &button;
        }
        AddSequenceWidgets(object, t);
        return object;
    }

    std::vector<std::string> TakeTrace() {
        std::vector<std::string> out = std::move(*trace);
        trace->clear();
        return out;
    }

    Trace trace = std::make_shared<std::vector<std::string>>();
    LobbyServices services;
};

}  // namespace leveltest
