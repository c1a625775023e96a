/*
 * Both public overloads reduce their arguments to an index-to-icon function and a count, then hand
 * over to one static coroutine. That coroutine fills a slot's observable, starts the slot's
 * animation, waits out the delay and finally awaits all the started tasks together.
 */
#include "meta/lobby/UIProgressAnimation.h"

#include <algorithm>

#include "engine/async/FrameWaits.h"
#include "engine/async/WhenAll.h"
#include "framework/di/VornListPool.h"

namespace meta {

engine::Task<> UIProgressAnimation::PlayAnimation(ui::HaveIconValue progressIcon, int progressCount) {
    return PlayAnimationInternal(
        engine::Ref<UIProgressAnimation>(this), [progressIcon](int) { return progressIcon; }, progressCount,
        DestroyCancellationToken());
}

engine::Task<> UIProgressAnimation::PlayAnimation(std::vector<ui::HaveIconValue> progressIcons) {
    // Read before the vector moves into the lambda: argument evaluation order is unspecified, so
    // taking size() inside the call could see an emptied vector.
    const int count = static_cast<int>(progressIcons.size());
    return PlayAnimationInternal(
        engine::Ref<UIProgressAnimation>(this),
        [icons = std::move(progressIcons)](int i) { return icons[static_cast<std::size_t>(i)]; }, count,
        DestroyCancellationToken());
}

engine::Task<> UIProgressAnimation::PlayAnimationInternal(engine::Ref<UIProgressAnimation> self,
                                                          GetIcon getIcon, int progressCount,
                                                          engine::CancellationToken token) {
    // The cap keeps slot indexes inside both arrays: a count of 5 plays slots 0 to 2, starting at
    // 0, 0.3 and 0.6 seconds with the default delay.
    const int count = std::min(progressCount, MAX_PROGRESS_ANIMATION_COUNT);
    if (count <= 0) {
        co_return;
    }
    std::shared_ptr<std::vector<engine::Task<>>> tasks = framework::VornListPool<engine::Task<>>::Get();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            co_await engine::Delay(self->delayBetweenGetProgressAnimations, token);
        }
        const auto slot = static_cast<std::size_t>(i);
        self->progressIcons_[slot].SetValue(getIcon(i));
        if (auto* animation = self->progressAnimations[slot].Get()) {
            tasks->push_back(animation->PlayAsync());
        }
    }
    // Copied out so that the pooled list goes back before the wait instead of being held until the
    // animations end.
    std::vector<engine::Task<>> started = *tasks;
    framework::VornListPool<engine::Task<>>::Release(std::move(tasks));
    co_await engine::WhenAll(std::move(started));
}

void UIProgressAnimation::GatherObservableProperties() {
    AddObservableProperty("FirstProgressIcon", progressIcons_[0]);
    AddObservableProperty("SecondProgressIcon", progressIcons_[1]);
    AddObservableProperty("ThirdProgressIcon", progressIcons_[2]);
}

}  // namespace meta
