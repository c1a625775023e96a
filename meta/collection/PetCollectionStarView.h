// A row of stars fanned out by angle and switched on one by one. `Show` makes stars from the star
// template until there are `total`, centres the shown ones on angle 0 at
// `starAngleDelay` apart, then switches them without being awaited: from the last one down when
// fewer are to be on than before, from the first up otherwise, each change `starAppearanceDelay`
// after the previous one (unchanged stars take no time). When all shown stars are on it waits
// `finishDelay`; then it raises `onStarAppeared` in every case.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2Int.h"
#include "engine/reactive/AuthoredEvent.h"
#include "meta/collection/StarView.h"

namespace meta {

class PetCollectionStarView : public engine::Behaviour {
    ENGINE_TYPE_NAME(PetCollectionStarView)
public:
    static constexpr float DEFAULT_ANGLE = 18.0f;
    static constexpr float DEFAULT_APPEARANCE_DELAY = 0.1f;
    static constexpr float DEFAULT_FINISH_DELAY = 0.5f;

    // x = stars on, y = stars shown.
    void ShowForce(engine::Vector2Int progress) { Show(progress.x, progress.y, false); }
    void ShowWithAnimation(engine::Vector2Int progress) { Show(progress.x, progress.y, true); }
    void Show(std::int32_t targetActiveStarCount, std::int32_t targetTotalStarCount, bool withAnimation);

    const std::vector<engine::Ref<StarView>>& Stars() const { return createdStars_; }
    engine::AuthoredEvent<>& OnStarAppeared() { return onStarAppeared_; }
    // The switching started by the last `Show`.
    const engine::Task<>& Switching() const { return switching_; }

    // Authoring: the stars made with the row (at least one) and the template of further ones.
    void SetStars(std::vector<engine::Ref<StarView>> stars) { createdStars_ = std::move(stars); }
    void SetStarTemplate(std::shared_ptr<const engine::GameObjectTemplate> star) {
        starTemplate_ = std::move(star);
    }
    void SetStarParent(engine::GameObject* parent) { starParent_ = parent; }
    void SetDelays(float angle, float appearance, float finish) {
        starAngleDelay_ = angle;
        starAppearanceDelay_ = appearance;
        finishDelay_ = finish;
    }

private:
    static engine::Task<> Switch(engine::Ref<PetCollectionStarView> self, std::int32_t active,
                                 bool withAnimation);

    std::vector<engine::Ref<StarView>> createdStars_;
    engine::Ref<engine::GameObject> starParent_;
    std::shared_ptr<const engine::GameObjectTemplate> starTemplate_;
    float starAngleDelay_ = DEFAULT_ANGLE;
    float starAppearanceDelay_ = DEFAULT_APPEARANCE_DELAY;
    float finishDelay_ = DEFAULT_FINISH_DELAY;
    engine::AuthoredEvent<> onStarAppeared_;
    std::int32_t currentActiveStarCount_ = 0;
    std::int32_t currentTotalStarCount_ = 0;
    engine::Task<> switching_;
};

}  // namespace meta
