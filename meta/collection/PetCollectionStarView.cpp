/*
 * Keeps one growing pool of stars for every row size: stars beyond the shown total are hidden, not
 * destroyed, and further ones are cloned when the total rises. `Show` lays the row out at once and
 * leaves the on/off changes to the `Switch` coroutine, which works through a checked reference
 * because the view may go away during its waits. The active count stored when a switch gets
 * through the row decides the direction of the next one.
 */
#include "meta/collection/PetCollectionStarView.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"

namespace meta {

void PetCollectionStarView::Show(std::int32_t targetActiveStarCount, std::int32_t targetTotalStarCount,
                                 bool withAnimation) {
    while (static_cast<std::int32_t>(createdStars_.size()) < targetTotalStarCount) {
        if (starTemplate_ == nullptr) {
            throw engine::InvalidOperationException("Failed to show the star row '" + GetGameObject().Name() +
                                                    "': it has no star template");
        }
        engine::GameObject& star =
            starTemplate_->Instantiate(starParent_ ? starParent_.Get() : &GetGameObject());
        createdStars_.emplace_back(star.GetComponent<StarView>());
    }
    for (std::size_t i = 0; i < createdStars_.size(); ++i) {
        StarView* star = createdStars_[i].Get();
        if (star == nullptr) {
            continue;
        }
        const auto index = static_cast<std::int32_t>(i);
        star->SetActive(index < targetTotalStarCount);
        if (index < targetTotalStarCount) {
            // Shifts the fan back by half its width: 3 stars at 18 degrees get -18, 0 and 18, 2
            // stars get -9 and 9.
            star->SetAngle(starAngleDelay_ * static_cast<float>(index) -
                           starAngleDelay_ * static_cast<float>(targetTotalStarCount - 1) * 0.5f);
        }
    }
    currentTotalStarCount_ = targetTotalStarCount;
    switching_ = Switch(engine::Ref<PetCollectionStarView>(this), targetActiveStarCount, withAnimation);
}

engine::Task<> PetCollectionStarView::Switch(engine::Ref<PetCollectionStarView> self, std::int32_t active,
                                             bool withAnimation) {
    const bool decreasing = active < self->currentActiveStarCount_;
    // The whole pool, not just the shown stars, so that stars hidden by a smaller total are
    // switched off too and do not come back lit.
    const auto count = static_cast<std::int32_t>(self->createdStars_.size());
    for (std::int32_t step = 0; step < count; ++step) {
        if (!self) {
            co_return;
        }
        // From 3 on to 1 in a pool of 3 the steps visit 2, 1, 0: stars 2 and 1 go off, star 0
        // stays on.
        const std::int32_t i = decreasing ? count - 1 - step : step;
        engine::Ref<StarView> star = self->createdStars_[static_cast<std::size_t>(i)];
        if (!star) {
            continue;
        }
        const bool on = i < active;
        if (withAnimation) {
            co_await star->SetOnAsync(on, self->starAppearanceDelay_);
        } else {
            star->SetOnForce(on);
        }
    }
    if (!self) {
        co_return;
    }
    self->currentActiveStarCount_ = active;
    if (active == self->currentTotalStarCount_) {
        co_await engine::Delay(self->finishDelay_);
        if (!self) {
            co_return;
        }
    }
    self->onStarAppeared_.Invoke();
}

}  // namespace meta
