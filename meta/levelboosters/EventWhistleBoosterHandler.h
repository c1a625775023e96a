// The level's one-time whistle offer. From the regular level "level_to_start_whistle" (1-based)
// on, it watches the finds of every level: once `petsToActivate` pets are found with at least
// three left, and no further pet is found for three seconds, the whistle widget of the HUD
// appears and its timer drains for `LifeTime` seconds; then the offer is gone for this level.
// Buying the whistle (a watched video, through the widget) also ends the offers of the level and
// runs the whistle search under the whistle popup. The level load calls `Initialize` and
// `SetWhistleInActive` at every load; a load resets the offer, a revive does not. Finds are
// judged only once `Initialize` has run for the level the model holds.
//
// Registered under its own type only: the booster service has no whistle handler and never
// dispatches to it. Its waits end when it is disposed, so no offer outlives the game scope.
#pragma once

#include <cstdint>
#include <memory>

#include "ads/contracts/IFreeTimeService.h"
#include "ads/contracts/RemoteConfigProjectSettings.h"
#include "app/data/LevelData.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/balance/IBalance.h"
#include "level/model/ILevelModel.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/levelboosters/WhistleBalance.h"
#include "meta/levelboosters/WhistleBoosterHandler.h"
#include "ui/core/IUIManager.h"

namespace meta {

class EventWhistleBoosterHandler : public WhistleBoosterHandler {
public:
    ENGINE_TYPE_NAME(EventWhistleBoosterHandler)
    static constexpr float APPEAR_DELAY_SEC = 3.0f;
    using Inject =
        engine::Inject<level::ILevelModel, ads::RemoteConfigProjectSettings, level::ILevelProgressProvider,
                       level::ILevelViewFactory, ads::IFreeTimeService, ui::IUIInputSystem,
                       level::ICameraBorder, level::ICameraModel, ui::IUIManager, framework::IBalance,
                       engine::IPublisher<level::ItemClickedMsg>, engine::IPublisher<WhistleUsedMsg>>;

    EventWhistleBoosterHandler(
        std::shared_ptr<level::ILevelModel> levelModel,
        std::shared_ptr<ads::RemoteConfigProjectSettings> settings,
        std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider,
        std::shared_ptr<level::ILevelViewFactory> levelViewFactory,
        std::shared_ptr<ads::IFreeTimeService> freeTimeService,
        std::shared_ptr<ui::IUIInputSystem> uiInputSystem, std::shared_ptr<level::ICameraBorder> cameraBorder,
        std::shared_ptr<level::ICameraModel> cameraModel, std::shared_ptr<ui::IUIManager> uiManager,
        std::shared_ptr<framework::IBalance> balance,
        std::shared_ptr<engine::IPublisher<level::ItemClickedMsg>> itemClickedPublisher,
        std::shared_ptr<engine::IPublisher<WhistleUsedMsg>> whistleUsedPublisher);
    ~EventWhistleBoosterHandler() override;

    engine::Event<>& OnBoosterUsed() { return onBoosterUsed_; }
    const engine::IReadOnlyReactiveProperty<float>& TimerValue() const { return timerValue_; }
    float LifeTime() const { return WhistleBalance().LifeTime(); }

    void Initialize(std::int32_t petsToActivateWhistle);
    void SetWhistleInActive(const app::LevelData& data);
    void SetWhistleActive() { isActivate_ = true; }

    std::int32_t PetsToActivate() const { return petsToActivate_; }
    bool IsActivate() const { return isActivate_; }
    bool IsTimerActive() const { return isTimerActive_; }
    // Whether finds are watched (the start level has been reached in this run).
    bool IsWatchingFinds() const { return watchingFinds_; }

    void Dispose() override;

protected:
    engine::Task<> HandleBooster(engine::CancellationToken token, BoosterCost cost) override;

private:
    bool TrySubscribeToShowWidget(std::int32_t currentLevel);
    void OnFound(std::int32_t count);
    static engine::Task<> TryShowWidget(EventWhistleBoosterHandler* self, float delay,
                                        engine::CancellationToken alive);
    static engine::Task<> StartTimer(EventWhistleBoosterHandler* self, engine::CancellationToken alive);

    engine::Event<> onBoosterUsed_;
    std::shared_ptr<ads::RemoteConfigProjectSettings> settings_;
    std::shared_ptr<ads::IFreeTimeService> freeTimeService_;
    std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider_;
    engine::ReactiveProperty<float> timerValue_{0.0f};
    engine::Disposable disposable_;
    engine::Disposable onBoosterUsedSubscription_;
    engine::Disposable levelStartSubscription_;
    engine::CancellationTokenSource aliveCts_;
    std::int32_t petsToActivate_ = 0;
    bool isActivate_ = false;
    bool isTimerActive_ = false;
    bool watchingFinds_ = false;
    // `Initialize` has run for the level the model holds.
    bool initializedForLevel_ = false;
};

}  // namespace meta
