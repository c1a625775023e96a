// The bot that plays the game from the lobby: it taps the lobby's next-level button at its screen
// point once the next-level popup has shown it (and again now and then while no level starts),
// waits for the level to start and its intro to play, plays it with a `LevelBot`, requires the
// level to end `Complete`, taps the background once after the win and waits for the button again
// (ending a new pet's celebration with a tap and collecting a paid reward on the way),
// until it has played the number of levels it was given. A level the game enters by itself (the
// first one, before the main tutorial is done) is played the same way. Its input goes through an
// input source of its own that the input state samples each frame, as it samples a window's.
//
// A big level whose start the lobby's big-level button offers is played before the next regular
// one: the bot taps the button, then its card's play button, and after the win the reward's
// collect button. The first hard regular level it loses on purpose, by misses, twice: the first time it
// restarts from the lose popup, the second time it revives by video when the popup offers one (and restarts
// otherwise, or when the video pays nothing); then it finishes the level. After its last level it
// waits for the next-level button once more, so the last frame shows it (`ButtonRect`).
//
// It fails, naming the level and the frame, when a level does not start or end within its frame
// budget, when its level bot fails, and on any error line in the log.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Rect.h"
#include "engine/di/Container.h"
#include "engine/input/InputSource.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "game/autoplay/LevelBot.h"
#include "level/lobby/NextLevelButton.h"

namespace game {

class AutoPlayer {
public:
    // Frames a level may take from the button's tap to its end.
    static constexpr std::int64_t FramesPerLevel = 60 * 60 * 6;
    // Frames the lobby may take to show the next-level button.
    static constexpr std::int64_t FramesToButton = 60 * 60;

    AutoPlayer(int levels, LevelBot::UsableArea area);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    bool Done() const { return stage_ == Stage::Done; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // "Played <n> levels (<b> big) in <frames> frames: <taps> taps, <misses> misses, <l> lost,
    // <r> revived".
    std::string Summary() const;
    // The last next-level button the bot saw, in screen pixels from the bottom left.
    const engine::Rect& ButtonRect() const { return buttonRect_; }

private:
    enum class Stage {
        WaitButton,
        OpenBigLevel,
        WaitLevel,
        Play,
        WaitEnd,
        Lost,
        WaitRevive,
        AfterWin,
        BigWin,
        Done
    };

    void BeforeFrame();
    void AfterFrame();
    bool Connect();
    void Fail(const std::string& what, bool withFrame = true);
    void Tap(engine::Vector2 screen);
    level::NextLevelButton* ShownButton() const;
    void StartBot(bool freeMiss);
    void ChooseOnLosePopup();
    // Answers what the next-level sequence waits on the player for: a new pet's celebration (a
    // tap on the screen) and a paid reward (its collect button).
    bool TryAnswerSequence();
    bool TryStartBigLevel();
    // Taps the active button bound to `method` under `root` once `root` has been up for a while;
    // true once tapped.
    bool TapBoundOnceSettled(engine::GameObject* root, const char* method);

    int levels_;
    LevelBot::UsableArea area_;
    engine::InjectedInput input_;
    engine::PlayerLoop::HookId before_ = 0;
    engine::PlayerLoop::HookId after_ = 0;
    engine::Log::SinkId sink_ = 0;
    std::shared_ptr<engine::Container> container_;
    engine::CompositeDisposable subscriptions_;
    std::unique_ptr<LevelBot> bot_;
    Stage stage_ = Stage::WaitButton;
    std::int64_t stageFrames_ = 0;
    std::int64_t startedAt_ = -1;
    int buttonSeen_ = 0;
    int played_ = 0;
    bool started_ = false;
    bool retap_ = false;  // the level is started by the lobby's button, which may need a second tap
    int ended_ = -1;      // the last end's result, -1 before one
    int tapStep_ = 0;
    engine::Vector2 tapAt_;
    engine::Vector2 buttonAt_;
    engine::Rect buttonRect_;
    // The level it loses on purpose: losses so far, and whether it asked for a revive.
    bool losing_ = false;
    bool lossesDone_ = false;
    int losses_ = 0;
    bool reviveAsked_ = false;
    int revives_ = 0;
    // The big levels started, by index, and whether the level being played is one.
    std::set<std::int32_t> bigLevelsStarted_;
    bool bigLevel_ = false;
    std::int64_t frames_ = 0;
    BotCounts counts_;
    std::string failure_;
};

}  // namespace game
