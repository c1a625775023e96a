// The reward track's walk driven through the regular level of a real level save unit: the target
// and display values on level changes and forced draws, jumps over a step's end, the first
// level's case, far levels, and the tracks a load refuses. (Paying and the repeating list go
// through the popup: RewardPopupTest.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/EnumNames.h"
#include "engine/base/Exceptions.h"
#include "meta/reward/RewardService.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

using testing::PlayerSide;

// A running track without a UI (nothing here shows the popup).
struct RunningTrack {
    explicit RunningTrack(std::int32_t level,
                          std::shared_ptr<RewardBalance> track = testing::TwoStepTrack()) {
        side.SetLevel(level);
        side.balance->Register(track);
        service = std::make_unique<RewardService>(side.levels, side.boosters, nullptr, side.balance,
                                                  side.variables);
        service->Initialize();
    }
    // "target display popup reward"
    std::string State() const {
        const RewardService& s = *service;
        return std::to_string(s.TargetProgressLevelForNextReward().Value()) + "/" +
               std::to_string(s.TargetTotalLevelForNextReward().Value()) + " " +
               std::to_string(s.DisplayProgressLevelForNextReward().Value()) + "/" +
               std::to_string(s.DisplayTotalLevelForNextReward().Value()) +
               (s.CanShowRewardPopup().Value() ? " due " : " - ") +
               engine::EnumNames::ToString(s.DisplayRewardType().Value()) + ":" +
               std::to_string(s.DisplayRewardCount().Value());
    }

    PlayerSide side;
    std::unique_ptr<RewardService> service;
};

TEST(RewardTrackTest, WinsMoveTheTargetAndTheDisplayStaysOneBehindUntilDrawn) {
    RunningTrack track(0);
    EXPECT_EQ(track.State(), "0/3 0/3 - Bone:2");
    track.side.SetLevel(1);
    EXPECT_EQ(track.State(), "1/3 0/3 - Bone:2");
    track.service->UpdateDisplayLevel();
    EXPECT_EQ(track.State(), "1/3 1/3 - Bone:2");
    // Two changes without a draw: the display is one behind the last one.
    track.side.SetLevel(2);
    track.side.SetLevel(3);
    EXPECT_EQ(track.State(), "3/3 2/3 due Bone:2");
    track.service->UpdateDisplayLevel();
    EXPECT_EQ(track.State(), "3/3 3/3 due Bone:2");
    const auto steps = track.side.balance->Get<RewardBalance>(RewardBalance::BALANCE_ID)->Rewards;
    EXPECT_EQ(track.service->DisplayRewardIcon().Value().get(), steps[0].get());
}

TEST(RewardTrackTest, StartsAndJumps) {
    struct Case {
        std::int32_t start;
        std::int32_t next;  // -1: no change
        bool draw;          // the lobby's forced draw afterwards
        const char* expected;
    };
    const Case cases[] = {
        {0, -1, false, "0/3 0/3 - Bone:2"},
        // A start on a step's end that was paid there (the variable is created with the level).
        {3, -1, false, "0/5 0/5 - Magnifier:1"},
        // Inside a step the display waits for the forced draw.
        {2, -1, false, "2/3 0/3 - Bone:2"},
        {2, -1, true, "2/3 2/3 - Bone:2"},
        // Past the end at 3: no popup for that step, the track goes on inside the next one.
        {2, 5, false, "2/5 1/5 - Magnifier:1"},
        {0, 8, false, "5/5 4/5 due Magnifier:1"},
        // Level 1 with nothing done yet: the draw shows the first level won.
        {1, -1, true, "1/3 1/3 - Bone:2"},
        // Far away the walk lands on the same steps: 8 levels per pass, 100000 is 12500 passes.
        {100000, 100003, false, "3/3 2/3 due Bone:2"},
        {99999, 100000, false, "5/5 4/5 due Magnifier:1"},
        {2147483000, -1, false, "0/3 0/3 - Bone:2"},
    };
    for (const Case& c : cases) {
        RunningTrack track(c.start);
        if (c.next >= 0) {
            track.side.SetLevel(c.next);
        }
        if (c.draw) {
            track.service->UpdateDisplayLevel();
        }
        EXPECT_EQ(track.State(), c.expected) << c.start << " -> " << c.next;
    }
}

TEST(RewardTrackTest, TheFirstLevelCaseNeedsLevelOneAndNothingDone) {
    // The regular line is read as 1 while the walk found nothing done (as after a fallback level).
    RunningTrack track(1, testing::Track({{1, BoosterId::Bone, 1}, {4, BoosterId::Whistle, 2}}));
    EXPECT_EQ(track.State(), "0/4 0/4 - Whistle:2");
    track.service->UpdateDisplayLevel();
    EXPECT_EQ(track.State(), "1/4 1/4 - Whistle:2");
}

TEST(RewardTrackTest, ALoadRefusesTracksTheWalkCannotLeave) {
    struct Case {
        std::vector<testing::Step> steps;
        const char* rule;
    };
    const Case cases[] = {
        {{}, "at least one step"},
        {{{0, BoosterId::Bone, 1}, {0, BoosterId::Bone, 1}},
         "at least one step must have a positive LevelsCount"},
        {{{3, BoosterId::Bone, 1}, {-2, BoosterId::Bone, 1}},
         "LevelsCount must not be negative, step 1 has -2"},
    };
    for (const Case& c : cases) {
        try {
            testing::Track(c.steps);
            ADD_FAILURE() << c.rule;
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.rule), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Failed to load 'RewardBalance'"), std::string::npos);
        }
    }
    // A zero step between positive ones is kept: it is due at once and paid like any other.
    EXPECT_NO_THROW(testing::Track({{2, BoosterId::Bone, 1}, {0, BoosterId::Whistle, 1}}));
}

}  // namespace
}  // namespace meta
