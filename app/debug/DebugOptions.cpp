/*
 * Supplies the testers' actions and settings and registers them on a debug console. The settings
 * (level type and number, booster and count) are plain members that the console writes and the
 * operations read when they run, so they must be set before the operation that uses them. Game
 * operations look up the live scope's container on every call and give up with a logged error if
 * there is none. Longer work runs in coroutines that are started and not awaited, which therefore
 * take what they need as arguments.
 */
#include "app/debug/DebugOptions.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ads/contracts/IAdvertisementService.h"
#include "app/shell/ApplicationScope.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/mediation/MediationDebuggerSdk.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/model/ILevelModel.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"
#include "level/view/ClickableRadiusDrawer.h"
#include "level/view/HiddenItemView.h"
#include "meta/boosters/IBoostersService.h"
#include "ui/core/IUIManager.h"

namespace app {
namespace {

constexpr const char* kAds = "Ads";
constexpr const char* kApplication = "Application";
constexpr const char* kDebug = "Debug";
constexpr const char* kPlaygama = "Playgama";

// Lists the names in table order. IndexOf and AtIndex walk the same table, so a position in this
// list means the same entry in all three.
template <class E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (const auto& entry : engine::EnumNames::Table<E>()) {
        names.emplace_back(entry.name);
    }
    return names;
}

// Gives the position in the name table, not the enum's numeric value, so enums with gaps work too.
// A value missing from the table gives -1, which the console shows as a number.
template <class E>
std::int64_t IndexOf(E value) {
    std::int64_t index = 0;
    for (const auto& entry : engine::EnumNames::Table<E>()) {
        if (entry.value == value) {
            return index;
        }
        ++index;
    }
    return -1;
}

// Inverse of IndexOf. An index out of range is moved to the nearest end: with three entries, 7
// gives the last and -1 the first. The table must have an entry, since otherwise the upper bound
// of -1 would lie below the lower one.
template <class E>
E AtIndex(std::int64_t index) {
    const auto table = engine::EnumNames::Table<E>();
    return table[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, std::ssize(table) - 1))].value;
}

// The line of `type` in the gameplay scope, or null with the error logged.
std::shared_ptr<LevelData> LineOf(const std::shared_ptr<engine::Container>& container,
                                  level::LevelType type) {
    auto provider = container->TryResolve<level::ILevelProgressProvider>();
    // A missing provider and a provider without this line both end as null, so one message covers
    // the two cases.
    std::shared_ptr<LevelData> line = provider != nullptr ? provider->GetLevelData(type) : nullptr;
    if (line == nullptr) {
        engine::Log::Error(fmt::format("[DBG] Failed to find the level line '{}': the game scope has none",
                                       engine::EnumNames::ToString(type)));
    }
    return line;
}

// Afterwards both records exist and are reset or newly made. Existing ones are reset in place, so
// other holders of the same objects see the change.
void ResetStatisticsAndProgress(LevelData& line) {
    if (line.StatisticData) {
        line.StatisticData->Reset();
    } else {
        line.StatisticData = std::make_shared<LevelStatisticData>();
    }
    if (line.ProgressData) {
        line.ProgressData->Reset();
    } else {
        line.ProgressData = std::make_shared<LevelProgressData>();
    }
}

}  // namespace

// One handle for the whole process, shared by all instances and empty until a test scene has
// loaded. It is returned by reference so that callers can fill and clear it.
std::optional<engine::AsyncOperationHandle<engine::SceneInstance>>& DebugOptions::PlaygamaTestScene() {
    static std::optional<engine::AsyncOperationHandle<engine::SceneInstance>> handle;
    return handle;
}

// Looked up afresh on each call and not cached, because the scope may come and go with its scene.
// Null, with the error logged, when there is no scope or it has no container; callers only need to
// return.
std::shared_ptr<engine::Container> DebugOptions::GameplayContainer() {
    auto* scope = engine::Scenes::FindLive<level::CoreGameplayScope>();
    std::shared_ptr<engine::Container> container = scope != nullptr ? scope->GetContainer() : nullptr;
    if (!container) {
        engine::Log::Error(NO_GAMEPLAY_SCOPE);
    }
    return container;
}

std::shared_ptr<engine::Container> DebugOptions::ApplicationContainer() {
    auto* scope = engine::Scenes::FindLive<ApplicationScope>();
    std::shared_ptr<engine::Container> container = scope != nullptr ? scope->GetContainer() : nullptr;
    if (!container) {
        engine::Log::Error("ApplicationScope not found");
    }
    return container;
}

void DebugOptions::ShowMediationDebugger() {
    engine::MediationDebuggerSdk::ShowMediationDebugger();
}

void DebugOptions::ShowCreativeDebugger() {
    engine::MediationDebuggerSdk::ShowCreativeDebugger();
}

int DebugOptions::TargetFPS() const {
    return engine::Application::TargetFrameRate();
}

void DebugOptions::SetTargetFPS(int framesPerSecond) {
    engine::Application::SetTargetFrameRate(framesPerSecond);
}

// Acts on the item views that exist at this moment. The flag is stored first and reports the
// choice even when no view is found.
void DebugOptions::SetDrawClickableArea(bool draw) {
    drawClickableArea_ = draw;
    for (level::HiddenItemView* view :
         engine::SceneManager::FindObjectsOfType<level::HiddenItemView>(false)) {
        level::ClickableRadiusDrawer* drawer = view->GetComponent<level::ClickableRadiusDrawer>();
        if (!draw) {
            if (drawer != nullptr) {
                engine::Object::DestroyImmediate(drawer);
            }
        } else if (drawer == nullptr && !view->IsFound()) {
            view->GetGameObject().AddComponent<level::ClickableRadiusDrawer>();
        }
    }
}

void DebugOptions::LoadLevel() {
    auto container = GameplayContainer();
    if (!container) {
        return;
    }
    // Checked before the line is touched, so a refused number leaves the saved progress as it was.
    if (LevelNumber < 1) {
        engine::Log::Error(
            fmt::format("[DBG] Failed to load level {}: level numbers start at 1", LevelNumber));
        return;
    }
    auto line = LineOf(container, LevelType);
    if (line == nullptr) {
        return;
    }
    // Testers count levels from 1 and the line stores them from 0: level 5 is stored as 4.
    line->SetCurrentLevel(LevelNumber - 1);
    ResetStatisticsAndProgress(*line);
    engine::Log::Info(fmt::format("[DBG] Loading level {} of the {} line", LevelNumber,
                                  engine::EnumNames::ToString(LevelType)));
    // The type is passed by value, so choosing another one while the load runs does not affect it.
    RunLoadSequence(container, LevelType).Forget();
}

// Starts the current level of the chosen line again: its statistics and progress are cleared, the
// level index stays, and LevelNumber plays no part. The line is the one picked in LevelType, which
// need not be the one on screen.
void DebugOptions::RestartLevel() {
    auto container = GameplayContainer();
    if (!container) {
        return;
    }
    auto line = LineOf(container, LevelType);
    if (line == nullptr) {
        return;
    }
    ResetStatisticsAndProgress(*line);
    RunLoadSequence(container, LevelType).Forget();
}

// Moves the line's stored level without loading it; a negative count moves back.
void DebugOptions::AddPassedLevelsCount(std::int32_t count) {
    auto container = GameplayContainer();
    if (!container) {
        return;
    }
    auto line = LineOf(container, LevelType);
    if (line == nullptr) {
        return;
    }
    // The sum is made in 64 bits, since 2147483647 + 1 would overflow 32. The clamp then holds it
    // in range: level index 3 with a count of -5 gives -2, stored as 0.
    const std::int64_t next = static_cast<std::int64_t>(line->CurrentLevel()) + count;
    line->SetCurrentLevel(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(next, 0, std::numeric_limits<std::int32_t>::max())));
    ResetStatisticsAndProgress(*line);
}

// Takes the container by value, so the coroutine keeps it alive across its waits after the caller
// has returned. The caller drops the task, so failures are caught and logged here.
engine::Task<> DebugOptions::RunLoadSequence(std::shared_ptr<engine::Container> container,
                                             level::LevelType type) {
    try {
        auto machine = container->Resolve<framework::IStateMachine>();
        auto uiManager = container->Resolve<ui::IUIManager>();
        // Gameplay is entered from the lobby, so any other state goes there first. A null current
        // state fails the cast as well and takes the same way.
        if (dynamic_cast<level::LobbyState*>(machine->CurrentState().Value().get()) == nullptr) {
            co_await machine->GoTo<level::LobbyState, level::LobbyStatePayload>(
                level::LobbyStatePayload{level::LobbyLoadType::AppStart});
        }
        // Awaited before the gameplay state is entered, so the popup is dealt with before the
        // level starts.
        co_await uiManager->HidePopupAsync<level::NextLevelPopup>();
        level::GameplayStatePayload payload;
        payload.LevelType = type;
        // Asks for a load and describes the start as a later game of the session that comes from
        // the lobby, matching the route taken above.
        payload.LoadType = level::LevelLoadType::Load;
        payload.IsFirstGameInSession = false;
        payload.IsFromLobbySession = true;
        co_await machine->GoTo<level::GameplayState, level::GameplayStatePayload>(payload);
    } catch (const engine::OperationCanceledException&) {
        // The game scope went away meanwhile.
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[DBG] Failed to load the level: ") + error.what());
    }
}

void DebugOptions::CompleteLevel() {
    auto container = GameplayContainer();
    if (!container) {
        return;
    }
    auto model = container->Resolve<level::ILevelModel>();
    // The ids are held in a list of their own, so collecting items cannot disturb the loop even if
    // it changes the model.
    const std::vector<std::int32_t> ids = model->GetAllHiddenItemIds();
    for (std::int32_t id : ids) {
        // The collections are started one after another without waiting for any to finish.
        model->CollectItem(id, 0.0f).Forget();
    }
}

void DebugOptions::CompleteLevelSlow() {
    auto container = GameplayContainer();
    if (!container) {
        return;
    }
    // The container is moved into the coroutine, which has to hold it after this method has
    // returned.
    CollectSlowly(std::move(container)).Forget();
}

// Collects the same items as CompleteLevel but pauses after each one, the last included. The ids
// are taken once at the start, so items that appear later are not collected. The container and the
// model are held until the loop ends.
engine::Task<> DebugOptions::CollectSlowly(std::shared_ptr<engine::Container> container) {
    auto model = container->Resolve<level::ILevelModel>();
    const std::vector<std::int32_t> ids = model->GetAllHiddenItemIds();
    for (std::int32_t id : ids) {
        model->CollectItem(id, 0.0f).Forget();
        co_await engine::Delay(SLOW_COLLECT_SECONDS);
    }
}

void DebugOptions::AddBooster() {
    auto container = GameplayContainer();
    if (!container) {
        return;
    }
    container->Resolve<meta::IBoostersService>()->AddBooster(BoosterId, BoosterCount);
}

// Works as a switch: with a remembered scene it unloads that scene, otherwise it loads one.
void DebugOptions::OpenTest() {
    auto& remembered = PlaygamaTestScene();
    if (remembered) {
        // The handle is copied out and the slot cleared before unloading starts, so the next press
        // loads the scene again and does not unload the same handle twice.
        engine::AsyncOperationHandle<engine::SceneInstance> handle = *remembered;
        remembered.reset();
        engine::Scenes::UnloadSceneAsync(handle).Forget();
        return;
    }
    // Loaded additively, so the scenes already open stay.
    auto handle = engine::Scenes::LoadSceneAsync(TEST_SCENE, engine::LoadSceneMode::Additive, true, 100);
    if (handle.IsValid()) {
        WatchTestSceneLoad(handle).Forget();
    }
}

engine::Task<> DebugOptions::WatchTestSceneLoad(engine::AsyncOperationHandle<engine::SceneInstance> handle) {
    // The qualified call picks the Task of the untyped base handle. It serves only to wait for the
    // end; the outcome is read from the status afterwards.
    co_await handle.AsyncOperationHandle<void>::Task();
    // Validity is tested again because the handle may have been released during the wait. Only a
    // successful load is remembered, so after a failed one the next press tries again.
    if (handle.IsValid() && handle.Status() == engine::AsyncOperationStatus::Succeeded) {
        PlaygamaTestScene() = handle;
    }
}

// The ad service the game plays its ads with: the game scope registers it, so while a game scene
// is loaded it comes from there (that scope also sees the application scope's registrations);
// otherwise from the application scope. Null with the error logged when neither has one.
std::shared_ptr<ads::IAdvertisementService> DebugOptions::AdvertisementService(const char* what) {
    // The application scope is required even when the game scope's container ends up being used;
    // without it the search stops here.
    auto container = ApplicationContainer();
    if (!container) {
        return nullptr;
    }
    // A game scope that has no container yet leaves the application's container in place.
    if (auto* game = engine::Scenes::FindLive<level::CoreGameplayScope>()) {
        if (auto gameContainer = game->GetContainer()) {
            container = std::move(gameContainer);
        }
    }
    auto ads = container->TryResolve<ads::IAdvertisementService>();
    if (ads == nullptr) {
        engine::Log::Error(std::string("[DBG] Failed to show ") + what +
                           ": neither the game scope nor the application scope has an ad service");
    }
    return ads;
}

void DebugOptions::ShowInter() {
    // The text only completes the error message for a missing service.
    if (auto ads = AdvertisementService("an interstitial")) {
        ShowInterAsync(std::move(ads)).Forget();
    }
}

// Holds the service by value, so it outlives the wait for the video. The log line marks the end of
// the call, not whether a video was shown.
engine::Task<> DebugOptions::ShowInterAsync(std::shared_ptr<ads::IAdvertisementService> ads) {
    co_await ads->ShowInterstitialVideo(INTER_PLACEMENT);
    engine::Log::Info("[DBG] Interstitial finished");
}

void DebugOptions::ShowRewarded() {
    if (auto ads = AdvertisementService("a rewarded video")) {
        ShowRewardedAsync(std::move(ads)).Forget();
    }
}

engine::Task<> DebugOptions::ShowRewardedAsync(std::shared_ptr<ads::IAdvertisementService> ads) {
    const ads::RewardVideoResult result = co_await ads->ShowRewardedVideo(REWARDED_PLACEMENT, "");
    // Doubled braces are fmt's escape for a literal brace; the single pairs take the three result
    // fields in order.
    engine::Log::Info(fmt::format(
        "[DBG] Rewarded result: RewardVideoResult {{ IsSuccess = {}, RewardId = '{}', Placement = '{}' }}",
        result.IsSuccess, result.RewardInfo.RewardId, result.RewardInfo.Placement));
}

// The order of the calls is the order in which the panel lists categories and options. Registering
// twice on one console throws at the first repeated name. The callbacks capture this object by
// pointer, so it must live as long as the console can call them; DebugConsole::Hold can keep its
// owner alive for that.
void DebugOptions::Register(DebugConsole& console) {
    console.Add(DebugOption::Operation(kAds, "ShowMediationDebugger", [this] { ShowMediationDebugger(); }));
    console.Add(DebugOption::Operation(kAds, "ShowCreativeDebugger", [this] { ShowCreativeDebugger(); }));
    console.Add(DebugOption::Number(
        kApplication, "TargetFPS", [this] { return TargetFPS(); },
        [this](std::int32_t v) { SetTargetFPS(v); }));
    console.Add(DebugOption::Toggle(
        kDebug, "DrawClickableArea", [this] { return DrawClickableArea(); },
        [this](bool v) { SetDrawClickableArea(v); }));
    // The names and both callbacks rest on the same enum table, so the index the console passes is
    // the one AtIndex expects. LevelType is only stored here and takes effect with the next level
    // operation.
    console.Add(DebugOption::Choice(
        kDebug, "LevelType", NamesOf<level::LevelType>(), [this] { return IndexOf(LevelType); },
        [this](std::int64_t i) { LevelType = AtIndex<level::LevelType>(i); }));
    console.Add(DebugOption::Number(
        kDebug, "LevelNumber", [this] { return LevelNumber; }, [this](std::int32_t v) { LevelNumber = v; }));
    console.Add(DebugOption::Operation(kDebug, "LoadLevel", [this] { LoadLevel(); }));
    console.Add(DebugOption::Operation(kDebug, "CompleteLevel", [this] { CompleteLevel(); }));
    console.Add(DebugOption::Operation(kDebug, "CompleteLevelSlow", [this] { CompleteLevelSlow(); }));
    console.Add(DebugOption::Choice(
        kDebug, "BoosterId", NamesOf<meta::BoosterId>(), [this] { return IndexOf(BoosterId); },
        [this](std::int64_t i) { BoosterId = AtIndex<meta::BoosterId>(i); }));
    console.Add(DebugOption::Number(
        kDebug, "BoosterCount", [this] { return BoosterCount; },
        [this](std::int32_t v) { BoosterCount = v; }));
    console.Add(DebugOption::Operation(kDebug, "AddBooster", [this] { AddBooster(); }));
    console.Add(DebugOption::Operation(kPlaygama, "OpenTest", [this] { OpenTest(); }));
    console.Add(DebugOption::Operation(kPlaygama, "ShowInter", [this] { ShowInter(); }));
    console.Add(DebugOption::Operation(kPlaygama, "ShowRewarded", [this] { ShowRewarded(); }));
    // An empty category puts this option after the named ones, under the panel's "Other" heading.
    console.Add(DebugOption::Operation("", "RestartLevel", [this] { RestartLevel(); }));
}

}  // namespace app
