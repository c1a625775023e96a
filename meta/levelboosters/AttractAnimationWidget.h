// Draws the player's attention to the magnifier when no pet has been found for a while: after the
// first delay of the level, then after the other delay from each cue, each time only once the
// camera has been left alone (no two-finger gesture) for the quiet time. A find restarts the wait
// with the delay that is current; a level start goes back to the first delay; once every pet is
// found no wait runs. One wait at a time, counted in scaled game time; the cue is started, not
// awaited. Without an authored animation the widget does nothing.
//
// No wait starts while the level model has no level (a HUD built before the first load).
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/messaging/ISubscriber.h"
#include "framework/balance/IBalance.h"
#include "framework/di/IInjectableComponent.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/model/ILevelModel.h"
#include "meta/boosters/LevelMessages.h"
#include "meta/levelboosters/MagnifierBoosterAttractSettings.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIWidget.h"

namespace meta {

class AttractAnimationWidget : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(AttractAnimationWidget)
public:
    // Authored: the attention cue.
    engine::Ref<ui::UIAnimation> attractAnimation;

    ENGINE_INJECT_CONSTRUCT(engine::ISubscriber<StartLevelMsg>, level::ILevelConfigProvider,
                            level::ILevelModel, framework::IBalance)
    void Construct(std::shared_ptr<engine::ISubscriber<StartLevelMsg>> levelStartSubscriber,
                   std::shared_ptr<level::ILevelConfigProvider> levelConfigProvider,
                   std::shared_ptr<level::ILevelModel> levelModel,
                   std::shared_ptr<framework::IBalance> balance);

    float AttractionDelaySec() const { return attractionDelaySec_; }
    bool IsTimerRunning() const { return timerRunning_; }

protected:
    void Update() override;
    void OnDestroy() override;
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}

private:
    void AddAttractingAnimation();
    void OnPetFound(std::int32_t count);
    void LevelStart(const StartLevelMsg& msg);
    void InitLevelConfig();
    void StartAttractionTimer();
    static engine::Task<> RestartAttractionTimer(engine::Ref<AttractAnimationWidget> self);
    bool NoTouchesRecently() const;
    bool HasLevel() const;

    MagnifierBoosterAttractSettings settings_;
    std::shared_ptr<engine::ISubscriber<StartLevelMsg>> levelStartSubscriber_;
    std::shared_ptr<level::ILevelModel> levelModel_;
    engine::CancellationTokenSource attractionDelay_;
    float attractionDelaySec_ = 0.0f;
    double lastDragTimestamp_ = 0.0;
    bool isHard_ = false;
    bool tracking_ = false;
    bool timerRunning_ = false;
};

}  // namespace meta
