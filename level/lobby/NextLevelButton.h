// The lobby's button that starts the next regular level: it shows the level number and whether a
// tournament runs, and calls the start callback of the last `InitializeAsync` when pressed. Its
// three animations are played by the next-level popup; the tournament subscription lasts as long
// as the widget.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/ReactiveProperty.h"
#include "events/contracts/ILeaderboardService.h"
#include "framework/di/IInjectableComponent.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIWidget.h"

namespace level {

struct NextLevelData;

class NextLevelButton : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(NextLevelButton)
public:
    static constexpr const char* NEXT_LEVEL = "NextLevel";
    static constexpr const char* IS_EVENT_ACTIVE = "IsEventActive";
    static constexpr const char* START_LEVEL = "StartLevel";

    ENGINE_INJECT_CONSTRUCT(events::ILeaderboardService)
    void Construct(std::shared_ptr<events::ILeaderboardService> leaderboardService);

    engine::Task<> InitializeAsync(const NextLevelData& data, bool isForce);
    void UpdateEvent(events::LeaderboardState state);
    engine::Task<> PlayAppearAsync();
    engine::Task<> PlayCollectRewardAsync();
    engine::Task<> PlayDisappearAsync();
    void StartLevel();

    const engine::IReadOnlyReactiveProperty<std::int32_t>& NextLevel() const { return nextLevel_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsEventActive() const { return isEventActive_; }

    // Authored.
    engine::Ref<ui::UIAnimation> appearAnimation;
    engine::Ref<ui::UIAnimation> collectRewardAnimation;
    engine::Ref<ui::UIAnimation> disappearAnimation;

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> Play(ui::UIAnimation* animation);

    engine::ReactiveProperty<std::int32_t> nextLevel_{0};
    engine::ReactiveProperty<bool> isEventActive_{false};
    std::shared_ptr<events::ILeaderboardService> leaderboardService_;
    std::function<void()> onStartLevelClicked_;
};

}  // namespace level
