/*
 * Runs the handover from the next-level popup to the curtain as one coroutine: the screen is
 * covered first, the popup is hidden behind it, and the animation speed is reset last.
 * `ExecuteAsync` hands the static `Hide` copies of its shared pointers, so a suspended run keeps
 * its services alive without needing the command object.
 */
#include "level/lobby/HideNextLevelPopupCommand.h"

#include <exception>
#include <utility>

#include "level/lobby/NextLevelPopup.h"
#include "level/popups/CurtainPopup.h"

namespace level {

HideNextLevelPopupCommand::HideNextLevelPopupCommand(
    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
    std::shared_ptr<ui::IUIManager> uiManager)
    : animationSpeedBooster_(std::move(animationSpeedBooster)), uiManager_(std::move(uiManager)) {}

engine::Task<> HideNextLevelPopupCommand::ExecuteAsync(HideNextLevelPopupPayload commandData,
                                                       engine::CancellationToken token) {
    (void)token;
    return Hide(animationSpeedBooster_, uiManager_, commandData.IsForce);
}

engine::Task<> HideNextLevelPopupCommand::Hide(std::shared_ptr<ui::IAnimationSpeedBooster> booster,
                                               std::shared_ptr<ui::IUIManager> uiManager, bool isForce) {
    // Holds the error until the speed has been reset, so the awaiting caller still gets the
    // failure.
    std::exception_ptr failure;
    try {
        if (isForce) {
            auto curtain = co_await uiManager->ShowPopupAsync<CurtainPopup>();
            if (auto* popup = curtain.Get()) {
                popup->ForceShowAnimation();
            }
        } else {
            NextLevelPopup* nextLevelPopup = nullptr;
            if (uiManager->TryGetPopup(nextLevelPopup)) {
                co_await nextLevelPopup->PlayHideContentAnimation();
            }
            CurtainPopup* existing = nullptr;
            // The curtain is shown when none exists or the existing one is inactive; the left
            // operand keeps a null `existing` from being dereferenced.
            if (!uiManager->TryGetPopup(existing) || !existing->IsActive()) {
                auto curtain = co_await uiManager->ShowPopupAsync<CurtainPopup>();
                if (auto* popup = curtain.Get()) {
                    co_await popup->PlayShowAnimation();
                }
            }
        }
        co_await uiManager->HidePopupAsync<NextLevelPopup>();
    } catch (...) {
        failure = std::current_exception();
    }
    booster->ResetAnimationSpeed();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace level
