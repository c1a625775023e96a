// The base of the popups offered after a lost level: `HealthLeftPopup` when the hearts ran out and
// `TimeOutPopup` when a big level's clock ran out. Each offers a restart, a revive by rewarded
// video and, where allowed, the way back to the lobby; the state that shows it passes the three
// callbacks and whether a video is ready at that moment.
//
// A button runs its callback and then closes the popup. The callbacks are dropped at the first
// press, so a second press while the popup hides does nothing; the next show sets them again.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/reactive/ReactiveProperty.h"
#include "ui/core/UIPopup.h"

namespace level {

struct HealthLeftPopupData {
    bool IsRewardReady = false;
    bool ShowMoveToLobbyButton = false;
    std::function<void()> OnRestartLevelClicked;
    std::function<void()> OnRestoreLevelClicked;
    std::function<void()> OnMoveToLobbyClicked;
};

struct TimeOutPopupData {
    bool IsRewardReady = false;
    bool ShowMoveToLobbyButton = false;
    std::int32_t RestoreSeconds = 0;
    std::function<void()> OnRestartLevelClicked;
    std::function<void()> OnRestoreLevelClicked;
    std::function<void()> OnMoveToLobbyClicked;
};

template <class TData>
class LevelLosePopup : public ui::UIPopupT<TData> {
public:
    static constexpr const char* REWARDED_AD_AVAILABLE = "rewardedAdAvailable";
    static constexpr const char* SHOW_MOVE_TO_LOBBY_BUTTON = "showMoveToLobbyButton";
    static constexpr const char* ON_RESTART_BUTTON_CLICKED = "OnRestartButtonClicked";
    static constexpr const char* ON_WATCH_BUTTON_CLICKED = "OnWatchButtonClicked";
    static constexpr const char* ON_MOVE_TO_LOBBY_CLICKED = "OnMoveToLobbyClicked";

    void Initialize(TData data) override {
        rewardedAdAvailable_.SetValue(data.IsRewardReady);
        showMoveToLobbyButton_.SetValue(data.ShowMoveToLobbyButton);
        InitializeMore(data);
        onRestartLevelClicked_ = std::move(data.OnRestartLevelClicked);
        onRestoreLevelClicked_ = std::move(data.OnRestoreLevelClicked);
        onMoveToLobbyClicked_ = std::move(data.OnMoveToLobbyClicked);
        // The lobby button's binders refresh even when the value is the one of the last show.
        showMoveToLobbyButton_.SetValueAndForceNotify(data.ShowMoveToLobbyButton);
    }

    void OnRestartButtonClicked() { Press(&LevelLosePopup::onRestartLevelClicked_); }
    void OnWatchButtonClicked() { Press(&LevelLosePopup::onRestoreLevelClicked_); }
    void OnMoveToLobbyClicked() { Press(&LevelLosePopup::onMoveToLobbyClicked_); }

    const engine::IReadOnlyReactiveProperty<bool>& RewardedAdAvailable() const {
        return rewardedAdAvailable_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& ShowMoveToLobbyButton() const {
        return showMoveToLobbyButton_;
    }

protected:
    LevelLosePopup() = default;

    // What a popup sets from its own extra fields, before the callbacks are stored.
    virtual void InitializeMore(const TData& data) { (void)data; }

    void GatherObservableProperties() override {
        this->AddObservableProperty(REWARDED_AD_AVAILABLE, rewardedAdAvailable_);
        this->AddObservableProperty(SHOW_MOVE_TO_LOBBY_BUTTON, showMoveToLobbyButton_);
    }
    void GatherBindableMethods() override {
        this->AddBindableMethod(ON_RESTART_BUTTON_CLICKED, [this] { OnRestartButtonClicked(); });
        this->AddBindableMethod(ON_WATCH_BUTTON_CLICKED, [this] { OnWatchButtonClicked(); });
        this->AddBindableMethod(ON_MOVE_TO_LOBBY_CLICKED, [this] { OnMoveToLobbyClicked(); });
    }

private:
    void Press(std::function<void()> LevelLosePopup::*callback) {
        std::function<void()> chosen = std::move(this->*callback);
        onRestartLevelClicked_ = nullptr;
        onRestoreLevelClicked_ = nullptr;
        onMoveToLobbyClicked_ = nullptr;
        if (chosen) {
            chosen();
        }
        this->Close();
    }

    engine::ReactiveProperty<bool> rewardedAdAvailable_{false};
    engine::ReactiveProperty<bool> showMoveToLobbyButton_{false};
    std::function<void()> onRestartLevelClicked_;
    std::function<void()> onRestoreLevelClicked_;
    std::function<void()> onMoveToLobbyClicked_;
};

}  // namespace level
