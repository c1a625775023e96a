// Plays one loaded level through the input path a player uses: it takes the unfound pets nearest
// the middle of the view first, drags the camera with one finger and zooms with the wheel until
// the pet's tap point sits in the usable part of the screen with its tap circle at least 22 px,
// then presses and releases there one frame apart and requires that exact pet's find, from the
// user and without a swipe, in the frame of the release. Once per level it taps the background
// away from every pet (the free miss). Told to lose, it stops finding pets after a given number of
// finds and taps the background, one costly miss per `FramesPerCostlyMiss`, until its owner sees
// the level lost and stops it.
//
// The bot is driven by its owner once per frame: `BeforeFrame` queues this frame's input, and
// `AfterFrame` looks at what the frame did. A failure stops the bot and names the pet and frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputSource.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/reactive/Disposable.h"
#include "level/model/ILevelModel.h"
#include "level/view/HiddenItemView.h"
#include "level/view/ItemClickedMsg.h"

namespace game {

struct BotCounts {
    std::int64_t taps = 0;
    std::int64_t misses = 0;
};

class LevelBot {
public:
    static constexpr float MinCirclePixels = 22.0f;
    // Frames the bot may spend on one pet before it gives up on bringing it into view.
    static constexpr int FramesPerPet = 900;
    // Misses closer than 3 s to the last costly one cost nothing; the bot leaves a little more.
    static constexpr int FramesPerCostlyMiss = 200;

    // The screen part the bot taps in: the screen less the notch and the banner and HUD areas.
    struct UsableArea {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    LevelBot(std::shared_ptr<level::ILevelModel> model,
             const std::shared_ptr<engine::ISubscriber<level::ItemClickedMsg>>& clicks, UsableArea area,
             bool freeMiss);
    ~LevelBot();
    LevelBot(const LevelBot&) = delete;
    LevelBot& operator=(const LevelBot&) = delete;

    // From `finds` finds on, only misses.
    void LoseAfter(int finds) { loseAfter_ = finds; }

    void BeforeFrame(engine::InjectedInput& input);
    void AfterFrame();

    bool Finished() const { return finished_; }
    const std::string& Failure() const { return failure_; }
    const BotCounts& Counts() const { return counts_; }

    // A point of the pet that a tap finds: the middle of its circle when the pet is drawn there,
    // otherwise its drawn pixel nearest to that middle. World units.
    static engine::Vector3 TapPointOf(const level::HiddenItemView& view);

private:
    enum class Phase { Choose, Adjust, Settle, Press, Release, Check, MissPress, MissRelease, MissCheck };

    level::HiddenItemView* Target() const;
    void Fail(const std::string& what);
    std::optional<engine::Vector3> BackgroundPoint() const;

    std::shared_ptr<level::ILevelModel> model_;
    engine::Disposable subscription_;
    UsableArea area_;
    bool missPending_;
    int loseAfter_ = -1;
    int framesSinceMiss_ = FramesPerCostlyMiss;
    Phase phase_ = Phase::Choose;
    std::int32_t target_ = -1;
    int framesOnTarget_ = 0;
    int settle_ = 0;
    bool dragging_ = false;
    engine::Vector2 finger_;
    engine::Vector2 lastScreen_;
    int stalled_ = 0;
    engine::Vector2 tapScreen_;
    std::vector<level::ItemClickedMsg> clicked_;
    bool finished_ = false;
    std::string failure_;
    BotCounts counts_;
};

}  // namespace game
