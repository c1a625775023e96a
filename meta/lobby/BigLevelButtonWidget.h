// The lobby's big-level button beside the next-level popup. It shows while the feature is on,
// tells which regular level unlocks the next big level, plays its unlock animation once when that
// level becomes startable, and carries a mark until the player taps it for this big level. A tap
// on a startable button opens the big level's card; a tap on a locked one raises the warning
// (the toast). Every tap stores the big level's index and clears the mark.
//
// The button refreshes each time the next-level popup starts to show its borders. When that popup
// does not exist yet, the button waits for it to be shown, however many other popups show first.
// The index is the one in the displayed config's name; until that config has arrived the button
// shows no mark, stores nothing, and a tap opens nothing (logged).
//
// Keys: "onWarningTriggered", "IsDisplayLevelAvailable", "IsStartLevelAvailable",
// "RequireLevelToStart", "IsNotificationActive" (observables); "ClickButton" (method).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/variables/IProgressVariables.h"
#include "meta/biglevels/IBigLevelService.h"
#include "ui/animation/UIAnimation.h"
#include "ui/binding/BindingValues.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIWidget.h"

namespace level {
class NextLevelPopup;
}

namespace meta {

class BigLevelButtonWidget : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(BigLevelButtonWidget)
public:
    static constexpr const char* LAST_OPENED_BIG_LEVEL_INDEX_KEY = "LastOpenedBigLevelIndex";
    static constexpr const char* IS_BIG_LEVEL_CHANGED_KEY = "IsBigLevelChanged";
    static constexpr float NOTIFICATION_DELAY = 0.3f;

    ENGINE_INJECT_CONSTRUCT(framework::IProgressVariables, IBigLevelService, ui::IUIManager)
    void Construct(std::shared_ptr<framework::IProgressVariables> progressVariables,
                   std::shared_ptr<IBigLevelService> bigLevelService,
                   std::shared_ptr<ui::IUIManager> uiManager);

    // The index in the displayed config's name; empty until a config has arrived.
    std::optional<std::int32_t> CurrentBigLevelIndex() const;
    void LoadNotification();
    void UpdateUI();
    void ClickButton();
    void InactiveNotification();
    void ActiveNotification() { isNotificationActive_.SetValue(true); }

    const engine::ReactiveProperty<bool>& IsDisplayLevelAvailable() const { return isDisplayLevelAvailable_; }
    const engine::ReactiveProperty<bool>& IsStartLevelAvailable() const { return isStartLevelAvailable_; }
    const engine::ReactiveProperty<std::string>& RequireLevelToStart() const { return requireLevelToStart_; }
    const engine::ReactiveProperty<bool>& IsNotificationActive() const { return isNotificationActive_; }
    const engine::IObservable<ui::Unit>& OnWarningTriggered() const { return onWarningTriggered_; }

    // Authored.
    engine::Ref<ui::UIAnimation> unlockAnimation;
    engine::Ref<ui::UIAnimation> notificationAnimation;

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;
    void OnDestroy() override;

private:
    void AttachRefresh();
    void AttachTo(level::NextLevelPopup& popup);
    bool IsStoredIndexOther() const;
    static engine::Task<> UpdateUIAsync(engine::Ref<BigLevelButtonWidget> self,
                                        engine::CancellationToken token);

    engine::ReactiveProperty<bool> isDisplayLevelAvailable_{false};
    engine::ReactiveProperty<bool> isStartLevelAvailable_{false};
    engine::ReactiveProperty<std::string> requireLevelToStart_;
    engine::ReactiveProperty<bool> isNotificationActive_{false};
    engine::Subject<ui::Unit> onWarningTriggered_;
    std::shared_ptr<framework::IProgressVariables> progressVariables_;
    std::shared_ptr<IBigLevelService> bigLevelService_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    engine::Disposable popupShown_;
};

}  // namespace meta
