// The pet card: a pet's picture on its background, its rarity and name, and a bar with a
// "{0}/{1}" text of the levels done towards it. The bar's fill runs over the authored range
// (x at 0, y at full). `UpdateProgress` animates the bar and changes the text only once the bar
// has arrived; `ForceProgress` sets both at once.
//
// Keys: "BackgroundIcon", "PetIcon", "PetRarity", "PetLocalizationNameKey", "IsProgressActive",
// "ProgressText" (observables).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/ReactiveProperty.h"
#include "meta/collection/PetItemData.h"
#include "ui/animation/UIAnimation.h"
#include "ui/binding/BindingValues.h"
#include "ui/controls/SmoothImageFill.h"
#include "ui/core/UIWidget.h"

namespace meta {

class PetCollectionWidget : public ui::UIWidget {
    ENGINE_TYPE_NAME(PetCollectionWidget)
public:
    // True when the card changed to `pet` (another name key than the one shown).
    bool TryUpdatePet(const std::shared_ptr<const PetItemData>& pet);
    void ForceProgress(std::int32_t value, std::int32_t max);
    engine::Task<> UpdateProgress(std::int32_t value, std::int32_t max);
    bool IsProgressSame(std::int32_t value, std::int32_t max) const {
        return currentTargetValue_ == value && currentMaxValue_ == max;
    }
    engine::Task<> PlayMoveToGameplayAnimation() { return Play(moveToGameplayAnimation_); }
    engine::Task<> PlayHideContentAnimation() { return Play(hideContentAnimation_); }
    engine::Task<> PlayShowContentAnimation() { return Play(showContentAnimation_); }

    // The bar's fill for (value, max) over the authored range, clamped to 0..1.
    float FillAmountOf(std::int32_t value, std::int32_t max) const;

    const engine::ReactiveProperty<std::string>& PetLocalizationNameKey() const {
        return petLocalizationNameKey_;
    }
    const engine::ReactiveProperty<std::string>& ProgressText() const { return progressText_; }
    const engine::ReactiveProperty<bool>& IsProgressActive() const { return isProgressActive_; }
    ui::SmoothImageFill* Filler() const { return smoothProgressFiller_.Get(); }

    // Authoring.
    void SetFiller(ui::SmoothImageFill* filler) { smoothProgressFiller_ = filler; }
    void SetFillRange(engine::Vector2 range) { smoothProgressValue_ = range; }
    void SetProgressActive(bool active) { isProgressActive_.SetValue(active); }
    void SetAnimations(ui::UIAnimation* moveToGameplay, ui::UIAnimation* hideContent,
                       ui::UIAnimation* showContent) {
        moveToGameplayAnimation_ = moveToGameplay;
        hideContentAnimation_ = hideContent;
        showContentAnimation_ = showContent;
    }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    static engine::Task<> Play(const engine::Ref<ui::UIAnimation>& animation);
    static engine::Task<> UpdateProgressCore(engine::Ref<PetCollectionWidget> self, engine::Task<> fill,
                                             std::int32_t value, std::int32_t max);
    static std::string TextOf(std::int32_t value, std::int32_t max);

    engine::ReactiveProperty<ui::HaveIconValue> backgroundIcon_;
    engine::ReactiveProperty<ui::HaveIconValue> petIcon_;
    engine::ReactiveProperty<ui::HaveRarityValue> petRarity_;
    engine::Ref<ui::SmoothImageFill> smoothProgressFiller_;
    engine::Vector2 smoothProgressValue_{0.0f, 1.0f};
    engine::Ref<ui::UIAnimation> moveToGameplayAnimation_;
    engine::Ref<ui::UIAnimation> hideContentAnimation_;
    engine::Ref<ui::UIAnimation> showContentAnimation_;
    engine::ReactiveProperty<std::string> petLocalizationNameKey_;
    engine::ReactiveProperty<bool> isProgressActive_{false};
    engine::ReactiveProperty<std::string> progressText_;
    std::int32_t currentTargetValue_ = 0;
    std::int32_t currentMaxValue_ = 0;
};

}  // namespace meta
