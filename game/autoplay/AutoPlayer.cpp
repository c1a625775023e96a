/*
 * Plays the game by itself for a given number of levels, through an input source of its own.
 * Before each frame samples input, a state machine looks at the scene and queues at most one press
 * or release; at the end of the frame the level bot's result is collected. A won level runs from
 * the lobby button through level start, play and end back to the lobby, with side branches for big
 * levels, losses and a revive. Level messages only set `started_` and `ended_`, which the stages
 * poll, so both must be cleared before the tap that leads to the next message. The first failure
 * ends the run.
 */
#include "game/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/ui/RectTransform.h"
#include "level/lobby/NextLevelButton.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/model/ILevelModel.h"
#include "level/play/IPlayerHealth.h"
#include "level/popups/HealthLeftPopup.h"
#include "level/popups/LobbyScreen.h"
#include "level/scope/CoreGameplayScope.h"
#include "meta/biglevels/BigLevelWinPopup.h"
#include "meta/boosters/LevelMessages.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/lobby/BigLevelButtonWidget.h"
#include "meta/lobby/BigLevelStartPopup.h"
#include "meta/reward/RewardPopup.h"
#include "ui/binding/VornButtonBinder.h"

namespace game {
namespace {

// Input for a frame is queued before the frame samples it.
constexpr int kBeforeSampling = engine::LoopSlot::InputSampling - 10;
// The button must have been up this many frames (its appearance played) before the tap.
constexpr int kButtonSettleFrames = 45;
// After a win the bot waits this long before its background tap.
constexpr int kAfterWinFrames = 90;
// A level's start runs its curtain, its zoom-in and, at a fresh start, the flights of its bones
// (each finds a pet under the bot's taps); the bot plays once they are over.
constexpr int kLevelIntroFrames = 480;
// Compared with the frames spent in the stage, so an unanswered lobby tap is repeated at frames
// 600, 1200 and so on until the stage times out.
constexpr int kRetapFrames = 600;
// After a revive the curtain closes over the level and opens again before play goes on.
constexpr int kReviveFrames = 240;
// The level it loses on purpose keeps a few finds, which a revive must keep too.
constexpr int kFindsBeforeLosing = 2;

}  // namespace

// The input source, both loop hooks and the log sink point into this object, so it must stay at
// one address until the destructor takes them all back.
AutoPlayer::AutoPlayer(int levels, LevelBot::UsableArea area) : levels_(levels), area_(area) {
    engine::Input::SetSource(&input_);
    before_ = engine::PlayerLoop::Add(engine::LoopPhase::Input, kBeforeSampling, [this] { BeforeFrame(); });
    after_ = engine::PlayerLoop::Add(engine::LoopPhase::EndOfFrame, engine::LoopSlot::Destruction - 10,
                                     [this] { AfterFrame(); });
    // An error logged by any part of the game fails the run, not just one from the bot.
    sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
        if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
            Fail("error in the log: " + entry.message);
        }
    });
}

AutoPlayer::~AutoPlayer() {
    engine::Log::RemoveSink(sink_);
    bot_.reset();
    subscriptions_.Clear();
    engine::PlayerLoop::Remove(before_);
    engine::PlayerLoop::Remove(after_);
    engine::Input::SetSource(nullptr);
}

// A lost level adds its taps and misses but not a played level: lost twice and then won, it counts
// as one played and two lost. Big levels are counted when their button is tapped, not when they
// are won.
std::string AutoPlayer::Summary() const {
    return fmt::format("Played {} levels ({} big) in {} frames: {} taps, {} misses, {} lost, {} revived",
                       played_, bigLevelsStarted_.size(), frames_, counts_.taps, counts_.misses, losses_,
                       revives_);
}

// Keeps the first failure only; later calls just confirm the final stage. The level named is the
// one after those already won, so with `played_` at 2 the text says level 3, even while the second
// win is still being celebrated.
void AutoPlayer::Fail(const std::string& what, bool withFrame) {
    if (failure_.empty()) {
        failure_ = withFrame
                       ? fmt::format("Level {}: {} (frame {})", played_ + 1, what, engine::Time::FrameCount())
                       : fmt::format("Level {}: {}", played_ + 1, what);
    }
    stage_ = Stage::Done;
}

// Called again each frame of the lobby wait until the gameplay scope has a container. After that
// the kept container short-circuits the call, so the subscriptions are made once.
bool AutoPlayer::Connect() {
    if (container_ != nullptr) {
        return true;
    }
    auto* scope = engine::LifetimeScope::Find<level::CoreGameplayScope>();
    if (scope == nullptr || scope->GetContainer() == nullptr) {
        return false;
    }
    container_ = scope->GetContainer();
    subscriptions_.Add(container_->Resolve<engine::ISubscriber<meta::StartLevelMsg>>()->Subscribe(
        [this](const meta::StartLevelMsg&) { started_ = true; }));
    subscriptions_.Add(container_->Resolve<engine::ISubscriber<meta::EndLevelMsg>>()->Subscribe(
        [this](const meta::EndLevelMsg& message) { ended_ = static_cast<int>(message.ResultType()); }));
    return true;
}

// Only notes the tap. `BeforeFrame` presses at step 2 on the next frame and releases at step 1 on
// the one after, and the stages stand still for those two frames.
void AutoPlayer::Tap(engine::Vector2 screen) {
    tapAt_ = screen;
    tapStep_ = 2;
}

level::NextLevelButton* AutoPlayer::ShownButton() const {
    // The button the next-level popup chose, once its appearance has played.
    level::NextLevelButton* button = nullptr;
    for (auto* popup : engine::SceneManager::FindObjectsOfType<level::NextLevelPopup>()) {
        if (popup->IsActive() && popup->IsNextLevelAppeared() && popup->ChosenButton() != nullptr) {
            button = popup->ChosenButton();
        }
    }
    return button;
}

void AutoPlayer::StartBot(bool freeMiss) {
    auto model = container_->Resolve<level::ILevelModel>();
    const auto& config = model->CurrentConfig();
    // Losing on purpose is limited to hard regular levels and stops once `lossesDone_` is set. A
    // null config counts as a level to win.
    losing_ = !lossesDone_ && config != nullptr && config->IsHard() &&
              config->LevelType() == level::LevelType::Regular;
    bot_ = std::make_unique<LevelBot>(
        model, container_->Resolve<engine::ISubscriber<level::ItemClickedMsg>>(), area_, freeMiss);
    if (losing_) {
        bot_->LoseAfter(kFindsBeforeLosing);
    }
    stage_ = Stage::Play;
}

// Expects one call per frame. A null root restarts the count, 44 calls with a root return false
// and the 45th taps. It returns true only in the frame that queues the tap, so callers can change
// stage on it.
bool AutoPlayer::TapBoundOnceSettled(engine::GameObject* root, const char* method) {
    if (root == nullptr) {
        buttonSeen_ = 0;
        return false;
    }
    if (++buttonSeen_ < kButtonSettleFrames) {
        return false;
    }
    for (auto* binder : root->GetComponentsInChildren<ui::VornButtonBinder>()) {
        if (binder->Method().targetName == method) {
            // On the overlay canvas a view's position is its screen point.
            const engine::Vector3 at = binder->GetTransform().Position();
            Tap({at.x, at.y});
            buttonSeen_ = 0;
            // Gives the caller's next stage its full frame budget, which is why callers do not
            // reset the counter themselves.
            stageFrames_ = 0;
            return true;
        }
    }
    // A view without the expected button would never be answered, so the run fails here instead of
    // waiting for the timeout.
    Fail(fmt::format("'{}' has no button for '{}'", root->Name(), method));
    return false;
}

namespace {

// The view of type T that is up and not animating, or null.
template <class T>
T* SettledView() {
    for (auto* popup : engine::SceneManager::FindObjectsOfType<T>()) {
        if (popup->IsActive() && !popup->IsPlayingShowAnimation() && !popup->IsPlayingHideAnimation()) {
            return popup;
        }
    }
    return nullptr;
}

// Passes null through, so a view that is not up restarts the settle count in
// `TapBoundOnceSettled`.
template <class T>
engine::GameObject* ObjectOf(T* view) {
    return view != nullptr ? &view->GetGameObject() : nullptr;
}

}  // namespace

// True means a popup has claimed this frame and the caller must not look for the lobby button yet.
bool AutoPlayer::TryAnswerSequence() {
    for (auto* pets : engine::SceneManager::FindObjectsOfType<meta::PetCollectionPopup>()) {
        if (pets->IsActive() && pets->IsBackgroundClickAvailable()) {
            // Above the card, where only the celebration's background lies.
            Tap({static_cast<float>(engine::Screen::Width()) * 0.5f,
                 static_cast<float>(engine::Screen::Height()) * 0.95f});
            return true;
        }
    }
    if (auto* reward = SettledView<meta::RewardPopup>()) {
        TapBoundOnceSettled(&reward->GetGameObject(), "AddBoosters");
        // Returned even while the button is still settling. Going on would let the lobby wait,
        // which shares `buttonSeen_`, set the count back to zero every frame.
        return true;
    }
    return false;
}

bool AutoPlayer::TryStartBigLevel() {
    // The big-level button is on the lobby screen, which shows only while the game is in the
    // lobby (not in the next-level sequence after a win).
    if (SettledView<level::LobbyScreen>() == nullptr) {
        return false;
    }
    for (auto* widget : engine::SceneManager::FindObjectsOfType<meta::BigLevelButtonWidget>()) {
        const auto index = widget->CurrentBigLevelIndex();
        // Each big level is tried once per run, so one that stays available after its attempt does
        // not keep the bot from the regular levels.
        if (!widget->IsStartLevelAvailable().Value() || !index || bigLevelsStarted_.count(*index) != 0) {
            continue;
        }
        for (auto* binder : widget->GetGameObject().GetComponentsInChildren<ui::VornButtonBinder>()) {
            if (binder->Method().targetName == std::string("ClickButton")) {
                const engine::Vector3 at = binder->GetTransform().Position();
                Tap({at.x, at.y});
                bigLevelsStarted_.insert(*index);
                stage_ = Stage::OpenBigLevel;
                stageFrames_ = 0;
                buttonSeen_ = 0;
                return true;
            }
        }
    }
    return false;
}

// Runs every frame until the tap goes out, so the choice follows the offer: a video that becomes
// available while the button settles is still taken.
void AutoPlayer::ChooseOnLosePopup() {
    level::HealthLeftPopup* popup = SettledView<level::HealthLeftPopup>();
    // The second loss is revived when a video is offered; a first loss, a popup without a video
    // and a popup back after a video that paid nothing are restarted.
    const bool revive =
        popup != nullptr && losses_ >= 2 && !reviveAsked_ && popup->RewardedAdAvailable().Value();
    if (!TapBoundOnceSettled(ObjectOf(popup), revive ? level::HealthLeftPopup::ON_WATCH_BUTTON_CLICKED
                                                     : level::HealthLeftPopup::ON_RESTART_BUTTON_CLICKED)) {
        return;
    }
    // The old loss must go before play resumes, or the play stage would take it for a new one in
    // its first frame.
    ended_ = -1;
    started_ = false;
    if (revive) {
        reviveAsked_ = true;
        stage_ = Stage::WaitRevive;
    } else {
        // After the first loss this stays false and the restarted level is lost again; a restart
        // after the second loss sets it, and the next bot plays to win.
        lossesDone_ = losses_ >= 2;
        // The wait for the level must not tap the remembered lobby position while a restart is
        // under way.
        retap_ = false;
        stage_ = Stage::WaitLevel;
    }
}

// Takes at most one step per frame. The stage counter also runs during the two frames of a tap, so
// those count toward the stage limits.
void AutoPlayer::BeforeFrame() {
    ++frames_;
    ++stageFrames_;
    if (stage_ == Stage::Done) {
        return;
    }
    // A tap in progress: press this frame, release the next.
    if (tapStep_ == 2) {
        input_.Press(tapAt_);
        tapStep_ = 1;
        return;
    }
    if (tapStep_ == 1) {
        input_.Release(tapAt_);
        tapStep_ = 0;
        return;
    }
    switch (stage_) {
        case Stage::WaitButton: {
            if (stageFrames_ > FramesToButton) {
                Fail("the lobby's next-level button did not show");
                return;
            }
            // Popups of the sequence come before the button, and each frame they claim leaves the
            // settle count of the lobby button untouched.
            if (TryAnswerSequence()) {
                return;
            }
            level::NextLevelButton* button = ShownButton();
            // The check against `levels_` keeps a level that starts by itself after the last win
            // from being played as an extra one.
            if (Connect() && started_ && played_ < levels_) {
                // The game went into a level by itself (the first one, before the main tutorial
                // is done).
                retap_ = false;
                stage_ = Stage::WaitLevel;
                stageFrames_ = 0;
                return;
            }
            // Play and revive resolve their services from the container, so a visible button alone
            // is not enough to go on.
            if (button == nullptr || container_ == nullptr) {
                buttonSeen_ = 0;
                return;
            }
            if (++buttonSeen_ < kButtonSettleFrames) {
                return;
            }
            // On the overlay canvas a view's position is its screen point.
            buttonRect_ = engine::RectTransform::Of(button->GetGameObject()).WorldRect();
            // Checked only after the button has settled, so a run of three levels ends when the
            // lobby is back after the third win, with the button's rectangle recorded.
            if (played_ >= levels_) {
                stage_ = Stage::Done;
                return;
            }
            started_ = false;
            ended_ = -1;
            retap_ = false;
            bigLevel_ = false;
            // An available big level goes before the regular one. On success the call has already
            // set the stage and queued its tap.
            if (TryStartBigLevel()) {
                return;
            }
            const engine::Vector3 at = button->GetTransform().Position();
            buttonAt_ = {at.x, at.y};
            retap_ = true;
            Tap(buttonAt_);
            stage_ = Stage::WaitLevel;
            stageFrames_ = 0;
            return;
        }
        case Stage::OpenBigLevel:
            if (stageFrames_ > FramesToButton) {
                Fail("the big level's card did not show");
                return;
            }
            // `retap_` is still false from the lobby stage, so the wait that follows does not tap
            // the lobby button again.
            if (TapBoundOnceSettled(ObjectOf(SettledView<meta::BigLevelStartPopup>()), "PlayLevel")) {
                bigLevel_ = true;
                stage_ = Stage::WaitLevel;
            }
            return;
        case Stage::WaitLevel: {
            if (stageFrames_ > FramesPerLevel) {
                Fail("the level did not start");
                return;
            }
            if (!started_) {
                startedAt_ = -1;
                // A tap the lobby was not ready for yet: tap again now and then.
                if (retap_ && stageFrames_ % kRetapFrames == 0) {
                    Tap(buttonAt_);
                }
                return;
            }
            // The intro is timed from the first frame that sees the start message: seen at stage
            // frame 200, the bot begins at 680.
            if (startedAt_ < 0) {
                startedAt_ = stageFrames_;
            }
            if (stageFrames_ - startedAt_ < kLevelIntroFrames) {
                return;
            }
            // The stage counter is not reset, so the wait and the intro use up part of the level's
            // frame budget. The bot makes its first move in this same frame.
            StartBot(true);
            [[fallthrough]];
        }
        case Stage::Play:
            // Here -1 means no end message yet. A win is not handled in this stage: the value
            // stays in `ended_` until the bot has finished and `WaitEnd` reads it.
            if (ended_ >= 0 && ended_ != static_cast<int>(meta::LevelResultType::Complete)) {
                // Only running out of health in a level meant to be lost is expected; another
                // result, or a loss while playing to win, fails the run.
                if (!losing_ || ended_ != static_cast<int>(meta::LevelResultType::HealthLeft)) {
                    Fail(fmt::format("the level ended {}", ended_));
                    return;
                }
                // The counts live in the bot, so they are added before it is dropped. `AfterFrame`
                // adds them only for a bot that finishes.
                counts_.taps += bot_->Counts().taps;
                counts_.misses += bot_->Counts().misses;
                bot_.reset();
                ++losses_;
                stage_ = Stage::Lost;
                stageFrames_ = 0;
                buttonSeen_ = 0;
                return;
            }
            if (stageFrames_ > FramesPerLevel) {
                Fail("the level did not end in its frame budget");
                return;
            }
            bot_->BeforeFrame(input_);
            return;
        case Stage::Lost:
            if (stageFrames_ > FramesToButton) {
                Fail("the lose popup did not show");
                return;
            }
            ChooseOnLosePopup();
            return;
        case Stage::WaitRevive: {
            if (stageFrames_ > FramesToButton) {
                Fail("the level did not go on after the revive");
                return;
            }
            // A video that paid nothing gives the popup back.
            for (auto* popup : engine::SceneManager::FindObjectsOfType<level::HealthLeftPopup>()) {
                // The popup just tapped may still be up in the first frames, so only one seen
                // after 45 of them counts as having come back.
                if (popup->IsActive() && !popup->IsPlayingShowAnimation() &&
                    stageFrames_ > kButtonSettleFrames) {
                    stage_ = Stage::Lost;
                    stageFrames_ = 0;
                    return;
                }
            }
            auto health = container_->Resolve<level::IPlayerHealth>();
            // Full health is the sign that the revive was paid. Until then the start mark stays
            // cleared, so the curtain time is measured from that moment: full at frame 300, play
            // resumes at 540.
            if (health->Health().Value() < health->MaxHealth().Value()) {
                startedAt_ = -1;
                return;
            }
            if (startedAt_ < 0) {
                startedAt_ = stageFrames_;
            }
            if (stageFrames_ - startedAt_ < kReviveFrames) {
                return;
            }
            ++revives_;
            // Must be set before `StartBot`, which reads it; otherwise the revived level would be
            // lost on purpose again.
            lossesDone_ = true;
            StartBot(false);
            return;
        }
        case Stage::WaitEnd:
            if (stageFrames_ > FramesPerLevel) {
                Fail("the level did not end after its last pet");
                return;
            }
            // The end message may have come while the bot was still playing, in which case this
            // stage passes at once.
            if (ended_ < 0) {
                return;
            }
            if (ended_ != static_cast<int>(meta::LevelResultType::Complete)) {
                Fail(fmt::format("the level ended {}", ended_));
                return;
            }
            ++played_;
            // A leftover start flag would make the lobby stage believe that the next level had
            // already begun by itself.
            started_ = false;
            stage_ = bigLevel_ ? Stage::BigWin : Stage::AfterWin;
            stageFrames_ = 0;
            buttonSeen_ = 0;
            return;
        case Stage::BigWin:
            if (stageFrames_ > FramesToButton) {
                Fail("the big level's reward did not show");
                return;
            }
            // The tap itself resets the counters, so the lobby wait starts with a full budget.
            if (TapBoundOnceSettled(ObjectOf(SettledView<meta::BigLevelWinPopup>()), "ClickReward")) {
                stage_ = Stage::WaitButton;
            }
            return;
        case Stage::AfterWin:
            // Equality makes this a single tap: queued at frame 90, pressed at 91, released at 92,
            // and at 93 the stage moves on. The point is centred, a tenth of the way up the usable
            // area; with bottom 200 and top 1200 that is y 300.
            if (stageFrames_ == kAfterWinFrames) {
                Tap({(area_.left + area_.right) / 2.0f, area_.bottom + (area_.top - area_.bottom) * 0.1f});
                return;
            }
            if (stageFrames_ > kAfterWinFrames) {
                stage_ = Stage::WaitButton;
                stageFrames_ = 0;
                buttonSeen_ = 0;
            }
            return;
        case Stage::Done:
            return;
    }
}

// Lets the bot see the outcome of the frame it acted in. The stage check skips frames in which the
// level was just lost or the run has failed.
void AutoPlayer::AfterFrame() {
    if (stage_ != Stage::Play || bot_ == nullptr) {
        return;
    }
    bot_->AfterFrame();
    if (!bot_->Finished()) {
        return;
    }
    counts_.taps += bot_->Counts().taps;
    counts_.misses += bot_->Counts().misses;
    // An empty failure text means the bot finished its part, and the run then waits for the game's
    // own end message. A failure is reported without the frame number.
    if (!bot_->Failure().empty()) {
        Fail(bot_->Failure(), false);
    } else {
        stage_ = Stage::WaitEnd;
    }
    bot_.reset();
}

}  // namespace game
