/*
 * Holds what the card shows in reactive properties and drives the bar through an optional filler.
 * Pet and progress change separately: `TryUpdatePet` leaves the bar alone. Both progress calls
 * record their target before the bar moves, so `IsProgressSame` compares with where the bar is
 * heading, not with where it is.
 */
#include "meta/collection/PetCollectionWidget.h"

#include <algorithm>

namespace meta {

// The name key alone decides whether a pet is the same, so other icons under an equal key do not
// refresh the card. Null changes nothing.
bool PetCollectionWidget::TryUpdatePet(const std::shared_ptr<const PetItemData>& pet) {
    if (pet == nullptr || petLocalizationNameKey_.Value() == pet->LocalizationNameKey) {
        return false;
    }
    petLocalizationNameKey_.SetValue(pet->LocalizationNameKey);
    backgroundIcon_.SetValue(pet->BackgroundIcon());
    petIcon_.SetValue(pet->PetIcon());
    petRarity_.SetValue(pet);
    return true;
}

// Maps value/max linearly onto the range: with 0.1 to 0.9, 2 of 4 gives 0.1 + 0.5 * 0.8 = 0.5. A
// max of 0 gives the start of the range instead of dividing by zero.
float PetCollectionWidget::FillAmountOf(std::int32_t value, std::int32_t max) const {
    const float t = max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max);
    const float fill = smoothProgressValue_.x + t * (smoothProgressValue_.y - smoothProgressValue_.x);
    return std::clamp(fill, 0.0f, 1.0f);
}

std::string PetCollectionWidget::TextOf(std::int32_t value, std::int32_t max) {
    return std::to_string(value) + "/" + std::to_string(max);
}

void PetCollectionWidget::ForceProgress(std::int32_t value, std::int32_t max) {
    isProgressActive_.SetValue(true);
    currentTargetValue_ = value;
    currentMaxValue_ = max;
    if (smoothProgressFiller_) {
        smoothProgressFiller_->Initialize(FillAmountOf(value, max));
    }
    progressText_.SetValue(TextOf(value, max));
}

engine::Task<> PetCollectionWidget::UpdateProgress(std::int32_t value, std::int32_t max) {
    isProgressActive_.SetValue(true);
    currentTargetValue_ = value;
    currentMaxValue_ = max;
    // Without a filler a completed task takes its place, so the text is still updated.
    engine::Task<> fill = smoothProgressFiller_ ? smoothProgressFiller_->SetValue(FillAmountOf(value, max))
                                                : engine::Task<>::CompletedTask();
    return UpdateProgressCore(engine::Ref<PetCollectionWidget>(this), fill, value, max);
}

engine::Task<> PetCollectionWidget::UpdateProgressCore(engine::Ref<PetCollectionWidget> self,
                                                       engine::Task<> fill, std::int32_t value,
                                                       std::int32_t max) {
    co_await fill;
    // The card may be destroyed while the bar moves, hence the static coroutine and this check.
    if (self) {
        self->progressText_.SetValue(TextOf(value, max));
    }
}

// A missing animation counts as finished, so callers can await the result without checking.
engine::Task<> PetCollectionWidget::Play(const engine::Ref<ui::UIAnimation>& animation) {
    return animation ? animation->PlayAsync() : engine::Task<>::CompletedTask();
}

void PetCollectionWidget::GatherObservableProperties() {
    AddObservableProperty("BackgroundIcon", backgroundIcon_);
    AddObservableProperty("PetIcon", petIcon_);
    AddObservableProperty("PetRarity", petRarity_);
    AddObservableProperty("PetLocalizationNameKey", petLocalizationNameKey_);
    AddObservableProperty("IsProgressActive", isProgressActive_);
    AddObservableProperty("ProgressText", progressText_);
}

}  // namespace meta
