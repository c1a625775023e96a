// Doubles of the contracts the start-up steps call, each completed by the test, and a fresh data
// folder per test for the SDK stand-ins.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IAdvertisementService.h"
#include "analytics/contracts/IAnalyticService.h"
#include "analytics/contracts/IPlayerProfile.h"
#include "analytics/contracts/IPrivacyPolicyService.h"
#include "analytics/contracts/PrivacyPolicyPopup.h"
#include "app/remoteconfig/IRemoteConfigService.h"
#include "app/shell/ISceneLoader.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/DataPaths.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "engine/sdk/crash/CrashReporterSdk.h"
#include "framework/balance/IBalance.h"
#include "framework/save/IScriptableSaveLoad.h"
#include "framework/statemachine/IStateMachine.h"
#include "ui/core/IUIManager.h"

namespace app::test {

// A data folder of its own, removed afterwards; the SDK stand-ins start fresh in it.
class DataFolder {
public:
    // The folder name joins the test's name and the process id, so test programs running side by
    // side keep apart: name "ads" in process 812 gives "quillory-steps-ads-812" under the temp
    // directory. Two DataFolders with the same name in one process would share a path, and the
    // second would wipe the first.
    explicit DataFolder(const std::string& name) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("quillory-steps-" + name + "-" + std::to_string(::getpid())))
                    .string();
        // Clears what an earlier run with the same process id may have left; a path that does not
        // exist is no error here.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        // The path is switched before the reload and the resets, so whatever they look up through
        // DataPaths comes from the new, empty folder.
        engine::DataPaths::SetPersistentDataPath(path_);
        engine::PlayerPrefs::ReloadForTests();
        engine::ConsentSdk::ResetForTests();
        engine::CrashReporterSdk::ResetForTests();
    }
    ~DataFolder() {
        // Reset once more on the way out, so consent or crash state set by this test does not leak
        // into the next one in the same process.
        engine::ConsentSdk::ResetForTests();
        engine::CrashReporterSdk::ResetForTests();
        // The error_code overload reports a failed removal without throwing a filesystem error; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Consent is a plain public flag: a test presets it before the step runs and reads it afterwards.
// Nothing is written to the data folder.
class FakeProfile : public analytics::IPlayerProfile {
public:
    bool IsConsentAccepted() const override { return accepted; }
    void SetConsentAccepted(bool value) override { accepted = value; }
    std::string UserID() const override { return "player-42"; }
    bool accepted = false;
};

// Initialize hands out a task that stays pending until the test completes `initialized`, so a test
// can look at the step while it is still waiting. The counter shows that the call was made even
// while the task is unfinished.
class FakeAds : public ads::IAdvertisementService {
public:
    engine::Task<> Initialize() override {
        ++initializeCalls;
        return initialized.Task();
    }
    bool CanShowRewardedVideo() const override { return false; }
    // Finishes at once with a default-constructed result, so a caller never waits on a video.
    engine::Task<ads::RewardVideoResult> ShowRewardedVideo(std::string, std::string) override {
        return engine::Task<ads::RewardVideoResult>::FromResult(ads::RewardVideoResult{});
    }
    engine::Task<> ShowInterstitialVideo(std::string) override { return engine::Task<>::CompletedTask(); }
    float GetBannerHeight() const override { return 0; }
    engine::TaskCompletionSource<> initialized;
    int initializeCalls = 0;
};

// Loading is held open through `loaded`, and the one thing remembered about the call is whether a
// progress callback came with it. The callback itself is neither kept nor called.
class FakeBalance : public framework::IBalance {
public:
    engine::Task<> InitializeAsync(framework::BalanceProgress onProgress) override {
        // An empty callback converts to false, so this tells a call with progress from one
        // without.
        withProgress = static_cast<bool>(onProgress);
        return loaded.Task();
    }
    // Each lookup misses, whatever was registered, because RegisterObject drops its arguments.
    std::shared_ptr<framework::IBalanceObject> Find(const framework::BalanceKey&) const override {
        return nullptr;
    }
    void RegisterObject(std::shared_ptr<framework::IBalanceObject>, std::type_index,
                        std::type_index) override {}
    engine::TaskCompletionSource<> loaded;
    // Starts as true so that reading false proves InitializeAsync ran and got no callback; reading
    // true alone proves nothing.
    bool withProgress = true;
};

// Loading waits for the test to complete `loaded`, while saving does nothing. Since SaveProgress
// never raises `saveFailed`, a test that needs a failed save raises the event itself.
class FakeSaveLoad : public framework::IScriptableSaveLoad {
public:
    engine::Event<std::string>& OnSaveFailed() override { return saveFailed; }
    void SaveProgress() override {}
    engine::Task<> LoadProgress() override { return loaded.Task(); }
    engine::Event<std::string> saveFailed;
    engine::TaskCompletionSource<> loaded;
};

// Behaves like a service with no remote values: the getters give back the caller's default, so
// GetInt with default 7 returns 7, and FindText finds nothing. IsInitialized stays false even
// after the test completes `initialized`.
class FakeRemoteConfig : public IRemoteConfigService {
public:
    bool IsInitialized() const override { return false; }
    engine::Task<> Initialize() override { return initialized.Task(); }
    bool GetBool(const std::string&, bool value) override { return value; }
    std::string GetString(const std::string&, const std::string& value) override { return value; }
    std::int32_t GetInt(const std::string&, std::int32_t value) override { return value; }
    std::optional<std::string> FindText(const std::string&) override { return std::nullopt; }
    engine::TaskCompletionSource<> initialized;
};

// Events are dropped without a record; what a test can steer here is the moment initialization
// ends.
class FakeAnalytics : public analytics::IAnalyticService {
public:
    void SendAnalyticEvent(std::shared_ptr<analytics::IAnalyticEvent>) override {}
    engine::Task<> Initialize() override { return initialized.Task(); }
    engine::TaskCompletionSource<> initialized;
};

// A test that sets `accepted` directly plays a player who agreed earlier and leaves `accepts` at
// 0. Calls to Accept are counted, so accepting twice shows as 2 although the flag looks the same.
class FakePrivacy : public analytics::IPrivacyPolicyService {
public:
    bool IsAccepted() const override { return accepted; }
    void Accept() override {
        accepted = true;
        ++accepts;
    }
    bool accepted = false;
    int accepts = 0;
};

// Loading the game scene waits for the test to complete `loaded`, but unloading the boot scene is
// finished at once, so a step can be paused at the load alone.
class FakeSceneLoader : public ISceneLoader {
public:
    engine::Task<> LoadGameSceneAsync() override { return loaded.Task(); }
    engine::Task<> UnloadBootSceneAsync() override { return engine::Task<>::CompletedTask(); }
    engine::TaskCompletionSource<> loaded;
};

// GoTo completes without touching `current`, so a state change has to be played by the test
// setting `current` itself.
class FakeStateMachine : public framework::IStateMachine {
public:
    const engine::IReadOnlyReactiveProperty<std::shared_ptr<framework::IExitState>>& CurrentState()
        const override {
        return current;
    }
    engine::Task<> GoTo(framework::StateSwitch) override { return engine::Task<>::CompletedTask(); }
    void RegisterTransition(const engine::TypeDescriptor&) override {}
    int GetExitStateCount(const engine::TypeDescriptor&) const override { return 0; }
    engine::ReactiveProperty<std::shared_ptr<framework::IExitState>> current;
};

// Shows popups as bare popup objects and writes down what was shown and hidden.
class FakeUiManager : public ui::IUIManager {
public:
    // Destroys the popups listed in `views` together with their game objects, so they do not
    // outlive the test. A Ref that yields null is skipped, which covers a popup that is already
    // gone.
    ~FakeUiManager() override {
        for (auto& view : views) {
            if (auto* object = view.Get()) {
                engine::Object::DestroyImmediate(&object->GetGameObject());
            }
        }
    }
    // Shown and hidden hand out the same event object, for screens and likewise for popups, so
    // raising it reaches the subscribers of both.
    engine::Event<ui::UIScreen*>& OnScreenShown() override { return screenEvent; }
    engine::Event<ui::UIScreen*>& OnScreenHidden() override { return screenEvent; }
    engine::Event<ui::UIPopup*>& OnPopupShown() override { return popupEvent; }
    engine::Event<ui::UIPopup*>& OnPopupHidden() override { return popupEvent; }
    // Three shown and one hidden give 2. Types are not matched up, so the count holds as long as
    // each hide follows a show.
    int OpenedPopupsCount() const override { return static_cast<int>(shown.size() - hidden.size()); }
    ui::UIScreen* CurrentScreen() const override { return nullptr; }
    // Writes down the type and nothing more: the popup object lives on in `views` until the fake
    // is destroyed.
    engine::Task<> HidePopupAsync(std::type_index type) override {
        hidden.push_back(type);
        return engine::Task<>::CompletedTask();
    }
    engine::Vector2 WorldPositionToNormalizedCanvasPosition(engine::Vector3) override { return {}; }
    engine::Vector2 WorldPositionToNormalizedCenteredCanvasPosition(engine::Vector3) override { return {}; }
    engine::Vector3 NormalizedCanvasPositionToWorldPosition(engine::Vector2) override { return {}; }
    engine::Vector3 NormalizedCanvasPositionToWorldPositionOnCanvas(engine::Vector2) override { return {}; }
    engine::Vector3 NormalizedCenteredCanvasPositionToWorldPosition(engine::Vector2) override { return {}; }
    engine::Vector3 NormalizedCenteredCanvasPositionToWorldPositionOnCanvas(engine::Vector2) override {
        return {};
    }
    engine::Vector3 WorldPositionToWorldPositionOnCanvas(engine::Vector3) override { return {}; }
    engine::Task<> FadeInRoot() override { return engine::Task<>::CompletedTask(); }
    engine::Task<> FadeOutRoot() override { return engine::Task<>::CompletedTask(); }
    void ForceFadeRoot() override {}
    void ForceUnFadeRoot() override {}
    // A reference has to refer to something and there is no canvas here, so a step that asks for a
    // parent fails loudly.
    engine::RectTransform& GetParent(int) override { throw engine::NotSupportedException(); }

    std::vector<std::type_index> shown;
    std::vector<std::type_index> hidden;
    std::vector<std::optional<int>> sortOrders;
    std::vector<engine::Ref<analytics::PrivacyPolicyPopup>> views;

protected:
    // The task is finished but its Ref is empty: a caller can await it, yet must not use the
    // screen.
    engine::Task<engine::Ref<ui::UIScreen>> ShowScreenCore(const ui::ViewType&, SortOrder,
                                                           Initializer) override {
        return engine::Task<engine::Ref<ui::UIScreen>>::FromResult(engine::Ref<ui::UIScreen>());
    }
    engine::Task<engine::Ref<ui::UIScreen>> HideScreenCore(const ui::ViewType&) override {
        return engine::Task<engine::Ref<ui::UIScreen>>::FromResult(engine::Ref<ui::UIScreen>());
    }
    // Virtual and not inline, so a program that uses this fake needs exactly one definition of it:
    // with none it does not link, and with two the symbol clashes.
    engine::Task<engine::Ref<ui::UIPopup>> ShowPopupCore(const ui::ViewType& type, SortOrder sortOrder,
                                                         Initializer initialize) override;
    engine::Task<engine::Ref<ui::UIWidget>> AddWidgetCore(std::type_index, const ui::ViewType&) override {
        return engine::Task<engine::Ref<ui::UIWidget>>::FromResult(engine::Ref<ui::UIWidget>());
    }
    // The callback is dropped, so code that relies on it being run for a new widget will not see
    // it happen.
    void AddWidgetWhenCreated(std::type_index, const ui::ViewType&,
                              std::function<void(ui::UIWidget&)>) override {}
    void RemoveWidgetCore(std::type_index, const ui::ViewType&) override {}
    ui::UIWidget* GetWidgetCore(std::type_index, const ui::ViewType&, bool) override { return nullptr; }
    // Reports the wait as over without calling the callback, since no screen is ever created here.
    engine::Task<> WaitForScreenCore(std::type_index, std::function<void(ui::UIScreen&)>,
                                     engine::CancellationToken) override {
        return engine::Task<>::CompletedTask();
    }
    ui::UIElement* FindCreated(std::type_index, bool) override { return nullptr; }

private:
    engine::Event<ui::UIScreen*> screenEvent;
    engine::Event<ui::UIPopup*> popupEvent;
};

}  // namespace app::test
