/*
 * Turns the bone stock into a run of automatic uses. ExecuteAsync reads the balance settings,
 * subscribes to the messages that mean the level was left, and links their cancellation with the
 * executor's token. RunSequence then does the waiting, showing and spending under that linked
 * token. The subscriptions and token sources are held by ExecuteAsync's coroutine frame, so they
 * last as long as the run.
 */
#include "meta/levelboosters/UseBoneBoosterSequenceCommand.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/reactive/CompositeDisposable.h"
#include "level/hud/GameplayHud.h"
#include "meta/levelboosters/BoneBoosterStartupSettings.h"
#include "meta/levelboosters/BoneBoosterViewModel.h"

namespace meta {

namespace {

// Ends the sequence's waits when the level it began in is left; holds the subscriptions for as
// long as the sequence runs.
struct LevelLeftWatch {
    engine::CancellationTokenSource left;
    engine::CompositeDisposable subscriptions;
    // The handlers hold a raw pointer to `left`, so the subscriptions must end before that member
    // is destroyed.
    ~LevelLeftWatch() { subscriptions.Dispose(); }
};

// Works on its own copies and never touches the command, so its awaits do not depend on the
// command staying alive.
engine::Task<> RunSequence(std::shared_ptr<IBoostersService> boosters,
                           std::shared_ptr<ui::IUIManager> uiManager, BoneBoosterStartupSettings settings,
                           UseBoneBoostersData data, engine::CancellationToken token) {
    // A stock of 2 with a count of 3 gives 2 uses, and a stock of 5 gives 3. Bones gained during
    // the run do not raise the number.
    const std::int32_t n =
        std::min((*boosters)[BoosterId::Bone].Value(), settings.AutomaticUsesAtLevelStartCount);
    if (n <= 0) {
        co_return;
    }
    BoneBoosterViewModel* found =
        uiManager->GetWidgetFromScreen<BoneBoosterViewModel>(typeid(level::GameplayHud));
    if (found == nullptr) {
        co_return;
    }
    // The widget can be destroyed during an await, so it is tested again before each call on it.
    // The uses themselves go on without it.
    const engine::Ref<BoneBoosterViewModel> widget(found);
    // The flag skips the opening delay together with the show, so the first use then starts at
    // once.
    if (!data.IgnorePlayShowAnimation) {
        co_await engine::Delay(settings.BeforeAutomaticUseAtLevelStartDelay, token);
        if (widget) {
            co_await widget->ShowBone(true);
        }
        if (widget) {
            co_await widget->Show();
        }
    }
    for (std::int32_t i = 0; i < n; ++i) {
        // The widget and booster calls are not given the token; this check catches a cancellation
        // that came during them before another bone is spent.
        token.ThrowIfCancellationRequested();
        co_await boosters->UseBooster(BoosterId::Bone, BoosterCost::Regular);
        // The wait follows the last use too: with n = 3 there are three waits, and the closing
        // show and hide start after the third.
        co_await engine::Delay(settings.BetweenAutomaticUsesAtLevelStartDelay, token);
    }
    // A cancelled wait leaves by exception and so skips this closing part.
    if (!data.IgnorePlayHideAnimation && widget) {
        co_await widget->ShowBone(false);
        if (widget) {
            widget->Hide().Forget();
        }
    }
}

}  // namespace

UseBoneBoosterSequenceCommand::UseBoneBoosterSequenceCommand(
    std::shared_ptr<IBoostersService> boostersService, std::shared_ptr<ui::IUIManager> uiManager,
    std::shared_ptr<framework::IBalance> balance,
    std::shared_ptr<engine::ISubscriber<QuitLevelMsg>> quitSubscriber,
    std::shared_ptr<engine::ISubscriber<EndLevelMsg>> endSubscriber,
    std::shared_ptr<engine::ISubscriber<StartLevelMsg>> startSubscriber)
    : boostersService_(std::move(boostersService)),
      uiManager_(std::move(uiManager)),
      balance_(std::move(balance)),
      quitSubscriber_(std::move(quitSubscriber)),
      endSubscriber_(std::move(endSubscriber)),
      startSubscriber_(std::move(startSubscriber)) {
    // The subscribers are left out of this check because each may be null; its message then simply
    // does not end the run.
    if (boostersService_ == nullptr || uiManager_ == nullptr || balance_ == nullptr) {
        throw engine::ArgumentNullException("boostersService, uiManager or balance");
    }
}

engine::Task<> UseBoneBoosterSequenceCommand::ExecuteAsync(UseBoneBoostersData data,
                                                           engine::CancellationToken token) {
    // Default-constructed settings serve when the balance has no such object.
    BoneBoosterStartupSettings settings;
    if (auto found = balance_->Get<BoneBoosterStartupSettings>(BoneBoosterStartupSettings::BALANCE_ID)) {
        settings = *found;
    }
    auto watch = std::make_shared<LevelLeftWatch>();
    // A raw pointer, because capturing the shared watch would make a cycle: the watch holds the
    // subscriptions, and they would hold the watch.
    engine::CancellationTokenSource* left = &watch->left;
    if (quitSubscriber_ != nullptr) {
        watch->subscriptions.Add(quitSubscriber_->Subscribe([left](const QuitLevelMsg&) { left->Cancel(); }));
    }
    if (endSubscriber_ != nullptr) {
        watch->subscriptions.Add(endSubscriber_->Subscribe([left](const EndLevelMsg&) { left->Cancel(); }));
    }
    if (startSubscriber_ != nullptr) {
        watch->subscriptions.Add(
            startSubscriber_->Subscribe([left](const StartLevelMsg&) { left->Cancel(); }));
    }
    // Cancelling either source cancels the linked token, the only one the sequence sees. The catch
    // below therefore has to ask `token` itself which side it came from.
    auto linked = std::make_shared<engine::CancellationTokenSource>(
        engine::CancellationTokenSource::CreateLinkedTokenSource({token, watch->left.Token()}));
    engine::Task<> sequence = RunSequence(boostersService_, uiManager_, settings, data, linked->Token());
    try {
        co_await sequence;
    } catch (const engine::OperationCanceledException&) {
        // Leaving the level ends the sequence quietly; the executor's own cancellation still reaches
        // the caller as a cancelled task.
        if (token.IsCancellationRequested()) {
            linked->Dispose();
            throw;
        }
    }
    linked->Dispose();
}

}  // namespace meta
