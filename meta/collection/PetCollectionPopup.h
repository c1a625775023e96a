// The lobby's pet card with its bar towards the next pet. The popup lives for the run, so the pet
// and the level the card shows carry over from one lobby visit to the next and the bar animates
// from what the player saw last; only the first show puts the target pet on the card at 0.
//
// `PlayProgressAnimation` moves the bar to the target (at once when forced). When the target is
// another pet than the one on the card (the player reached it), the new-pet sequence runs: the old
// span fills, the card celebrates at normal speed until the player taps the background (taps
// before the celebration is ready are dropped), then it swaps to the new pet at 0. Destroying the
// popup ends the waits of the bar and the celebration; the tap wait does not end.
//
// Keys: "isBackgroundBlock" and "IsBackgroundBlock" (the same flag), "IsContentUpdating"
// (observables); "BackgroundTap" (method).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/collection/PetCollectionData.h"
#include "meta/collection/PetCollectionWidget.h"
#include "ui/animation/IAnimationSpeedBooster.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIPopup.h"

namespace meta {

class PetCollectionPopup : public ui::UIPopupT<PetCollectionData>, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(PetCollectionPopup)
public:
    static constexpr float DEFAULT_START_PROGRESS_DELAY = 0.3f;
    static constexpr float DEFAULT_FINISH_PROGRESS_DELAY = 0.3f;
    static constexpr float DEFAULT_UPDATE_DATA_DELAY = 0.1f;

    ENGINE_INJECT_CONSTRUCT(ui::IAnimationSpeedBooster)
    void Construct(std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster);

    void Initialize(PetCollectionData data) override;
    engine::Task<> PlayPostShowAnimation(bool isForce);
    engine::Task<> PlayProgressAnimation(bool isForce);
    engine::Task<> PlayFinishMoveToGameplayAnimation();
    void BackgroundTap() { isBackgroundClicked_ = true; }
    engine::Task<> WaitBackgroundTap();
    engine::Task<> WaitBackgroundClickAvailable();

    const engine::IReadOnlyReactiveProperty<bool>& IsContentUpdating() const { return isContentUpdating_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBackgroundBlock() const { return isBackgroundBlock_; }
    bool IsBackgroundClickAvailable() const { return isBackgroundClickAvailable_; }
    bool IsBackgroundClicked() const { return isBackgroundClicked_; }
    const std::shared_ptr<const PetItemData>& CurrentData() const { return currentData_; }
    std::int32_t CurrentLoopedLevel() const { return currentLoopedLevel_; }
    PetCollectionWidget* Card() const { return petCollectionWidget_.Get(); }

    // (levels done since the previous pet, levels between the two pets) of a looped level.
    static std::pair<std::int32_t, std::int32_t> GetProgress(std::int32_t level, const PetItemData& pet);

    // Authoring.
    void SetCard(PetCollectionWidget* card) { petCollectionWidget_ = card; }
    void SetDelays(float startProgress, float finishProgress, float updateData) {
        startProgressDelay_ = startProgress;
        finishProgressDelay_ = finishProgress;
        updateDataDelay_ = updateData;
    }
    void SetAnimations(ui::UIAnimation* postShow, ui::UIAnimation* showComplete,
                       ui::UIAnimation* hideComplete) {
        postShowAnimation_ = postShow;
        showCompleteAnimation_ = showComplete;
        hideCompleteAnimation_ = hideComplete;
    }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    void ResetProgress();
    void UpdateData();
    void ForceProgress();
    static engine::Task<> Progress(engine::Ref<PetCollectionPopup> self, engine::CancellationToken token);
    static engine::Task<> CompleteProgressAsync(engine::Ref<PetCollectionPopup> self);
    static engine::Task<> UpdateProgressAsync(engine::Ref<PetCollectionPopup> self);
    static engine::Task<> ShowCompleteAsync(engine::Ref<PetCollectionPopup> self,
                                            engine::CancellationToken token);
    static engine::Task<> Wait(float seconds, engine::CancellationToken token);

    engine::ReactiveProperty<bool> isContentUpdating_{false};
    engine::Ref<PetCollectionWidget> petCollectionWidget_;
    float startProgressDelay_ = DEFAULT_START_PROGRESS_DELAY;
    float finishProgressDelay_ = DEFAULT_FINISH_PROGRESS_DELAY;
    float updateDataDelay_ = DEFAULT_UPDATE_DATA_DELAY;
    engine::Ref<ui::UIAnimation> postShowAnimation_;
    engine::Ref<ui::UIAnimation> showCompleteAnimation_;
    engine::Ref<ui::UIAnimation> hideCompleteAnimation_;
    engine::ReactiveProperty<bool> isBackgroundBlock_{false};
    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster_;
    std::shared_ptr<const PetItemData> currentData_;
    std::shared_ptr<const PetItemData> targetData_;
    std::int32_t currentLoopedLevel_ = 0;
    std::int32_t targetLoopedLevel_ = 0;
    std::function<void()> onShowComplete_;
    std::function<void()> onHideComplete_;
    bool isBackgroundClickAvailable_ = false;
    bool isBackgroundClicked_ = false;
};

}  // namespace meta
