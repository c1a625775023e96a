#include "level/lobby/ShowNextLevelPopupCommand.h"

#include <exception>
#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"
#include "level/lobby/NextLevelPopup.h"

namespace level {

ShowNextLevelPopupCommand::ShowNextLevelPopupCommand(
    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
    std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
    std::shared_ptr<ILevelConfigProvider> levelConfigProvider,
    std::shared_ptr<events::ILeaderboardService> leaderboardService,
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem, std::shared_ptr<ui::IUIManager> uiManager)
    : animationSpeedBooster_(std::move(animationSpeedBooster)),
      levelProgressProvider_(std::move(levelProgressProvider)),
      levelConfigProvider_(std::move(levelConfigProvider)),
      leaderboardService_(std::move(leaderboardService)),
      uiInputSystem_(std::move(uiInputSystem)),
      uiManager_(std::move(uiManager)) {}

engine::Task<> ShowNextLevelPopupCommand::ExecuteAsync(ShowNextLevelPopupData commandData,
                                                       engine::CancellationToken token) {
    (void)token;
    return Run(shared_from_this(), std::move(commandData));
}

engine::Task<> ShowNextLevelPopupCommand::WaitBetweenStage(bool isForce) {
    if (isForce || animationSpeedBooster_->IsBoosting()) {
        return engine::Task<>::CompletedTask();
    }
    return engine::Delay(BETWEEN_STAGE_DELAY);
}

engine::Task<bool> ShowNextLevelPopupCommand::IsLevelHard(std::shared_ptr<ILevelConfigProvider> provider,
                                                          std::int32_t level) {
    try {
        auto config = co_await provider->GetLevelConfigAsync(LevelType::Regular, level);
        co_return config != nullptr && config->IsHard();
    } catch (const std::exception& error) {
        // A difficulty that cannot be looked up counts as not hard: the button still comes in.
        engine::Log::Error(std::string("Failed to read the difficulty of level '") +
                           std::to_string(level + 1) + "': " + error.what());
        co_return false;
    }
}

engine::Task<> ShowNextLevelPopupCommand::Run(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                              ShowNextLevelPopupData data) {
    if (self->runs_ > 0) {
        engine::Log::Error("Failed to run the next-level sequence alone: another run is still going on");
    }
    ++self->runs_;
    std::exception_ptr failure;
    try {
        co_await Sequence(self, data);
    } catch (...) {
        failure = std::current_exception();
    }
    --self->runs_;
    if (!failure) {
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to play the next-level sequence: ") + error.what());
    }
    NextLevelPopup* popup = nullptr;
    if (self->uiManager_->TryGetPopup(popup) && !popup->IsNextLevelStartedAppear()) {
        popup->ShowRegularButtonAtOnce();
    }
    self->uiInputSystem_->UnblockAllClicks();
}

engine::Task<> ShowNextLevelPopupCommand::Sequence(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                                   ShowNextLevelPopupData data) {
    const std::int32_t level = (*self->levelProgressProvider_)[LevelType::Regular].Value();
    const bool isForce = data.LoadType != LobbyLoadType::RegularLevelWin;

    NextLevelData popupData;
    popupData.NextLevelNumber = level + 1;
    popupData.IsNextLevelHardTask = IsLevelHard(self->levelConfigProvider_, level);
    popupData.OnStartLevelClicked = data.OnStartLevelClicked;
    auto shown = co_await self->uiManager_->ShowPopupAsync<NextLevelPopup, NextLevelData>(popupData);
    auto* nextLevelPopup = shown.Get();
    if (nextLevelPopup == nullptr) {
        throw engine::InvalidOperationException("the next-level popup is gone");
    }
    engine::Ref<NextLevelPopup> popupRef(nextLevelPopup);

    if (isForce) {
        co_await nextLevelPopup->PlayShowBordersAnimation(false);
    }
    if (auto* popup = popupRef.Get()) {
        co_await popup->PlayShowContentAnimation(false);
    }
    if (data.LoadType == LobbyLoadType::BigLeveWin) {
        if (auto* popup = popupRef.Get()) {
            co_await popup->PlayShowNextLevelAnimation(isForce);
        }
        co_await engine::Delay(BIG_LEVEL_WIN_STAGE_DELAY);
    }
    if (!isForce) {
        if (auto* popup = popupRef.Get()) {
            co_await popup->PlayShowBordersAnimation(false);
        }
        co_await self->WaitBetweenStage(isForce);
    }
    if (data.LoadType != LobbyLoadType::BigLeveWin) {
        if (auto* popup = popupRef.Get()) {
            co_await popup->PlayShowNextLevelAnimation(false);
        }
    }
    self->leaderboardService_->Start();
}

}  // namespace level
