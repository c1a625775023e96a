// The lose state on a headless player with the real state machine and popups: which popup an
// entry shows, what each button requests and in which order, the revive by video when it pays and
// when it does not, and that each button acts once per show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/level/losestate/LoseFixture.h"

namespace level {
namespace {

using Lines = std::vector<std::string>;
using Outcome = leveltest::TestAds::Outcome;

// True when `expected` appears in `lines` in this order, other lines between them allowed.
bool InOrder(const Lines& lines, const Lines& expected) {
    auto at = lines.begin();
    for (const std::string& line : expected) {
        // Taking the earliest match leaves the longest rest to search, so a possible order is
        // never missed. An empty `expected` is true.
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) {
            return false;
        }
        // Steps past the match, so a line expected twice must occur twice: {a, a} is found in {a,
        // b, a} but not in {a, b}.
        ++at;
    }
    return true;
}

// Counts whole equal lines, so "enter gameplay regular Restart first" does not count as "enter
// gameplay regular Restart".
long CountOf(const Lines& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

class LoseStateTest : public leveltest::LoseFixture {
protected:
    // Null while the manager has no such popup. A popup that was hidden can still be returned, so
    // check IsActive to know whether it shows.
    HealthLeftPopup* HealthPopup() {
        HealthLeftPopup* popup = nullptr;
        Manager().TryGetPopup(popup);
        return popup;
    }
    TimeOutPopup* TimePopup() {
        TimeOutPopup* popup = nullptr;
        Manager().TryGetPopup(popup);
        return popup;
    }
    // Steps until the health popup has closed (unless it already has) and opened again, at most
    // `frames`.
    void AwaitReopen(bool closed = false, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            HealthLeftPopup* popup = HealthPopup();
            // Remembers that the popup was once seen inactive. Without this, a popup that is still
            // hiding after a press would pass as the reopened one.
            closed = closed || (popup != nullptr && !popup->IsActive());
            // Also waits for the show animation to end, so the caller gets a popup that is fully
            // open. The default 120 frames of 1/60 s allow 2 seconds.
            if (closed && popup != nullptr && popup->IsActive() && !popup->IsPlayingShowAnimation()) {
                return;
            }
            player.StepFrame(1.0 / 60.0);
        }
        // FAIL leaves only this helper; the calling test goes on with its next line. The -1 in the
        // message means there was no popup at all.
        FAIL() << "the popup did not open again " << closed << " "
               << (HealthPopup() ? HealthPopup()->IsActive() : -1) << testing::PrintToString(*trace);
    }
};

// `adReady` is the input for the ad service; `timeOutPopup` and `lobbyButton` are what the entry
// must show for it.
struct PopupCase {
    const char* name;
    LevelType type;
    meta::LevelResultType result;
    bool adReady;
    bool timeOutPopup;
    bool lobbyButton;
};

TEST_F(LoseStateTest, EntryShowsThePopupOfHowTheLevelWasLost) {
    // The lobby button is expected for the big level and not for the regular one, whatever the
    // loss or the video. Readiness takes both values for the big level's time-out, so the popup
    // cannot be showing a fixed answer.
    const PopupCase cases[] = {
        {"hearts, regular", LevelType::Regular, meta::LevelResultType::HealthLeft, true, false, false},
        {"hearts, big", LevelType::Big, meta::LevelResultType::HealthLeft, false, false, true},
        {"time, big", LevelType::Big, meta::LevelResultType::TimeOut, true, true, true},
        {"time, big, no video", LevelType::Big, meta::LevelResultType::TimeOut, false, true, true},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the entry, because the popup's readiness is checked against the value the
        // service had when the state was entered.
        services.ads->ready = c.adReady;
        AwaitFrames(Lose(c.type, c.result));
        ASSERT_NE(CurrentLose(), nullptr);
        if (c.timeOutPopup) {
            ASSERT_NE(TimePopup(), nullptr);
            EXPECT_TRUE(TimePopup()->IsActive());
            // The hearts popup may exist from an earlier case, so it has to be either missing or
            // inactive.
            EXPECT_FALSE(HealthPopup() != nullptr && HealthPopup()->IsActive());
            EXPECT_EQ(TimePopup()->RewardedAdAvailable().Value(), c.adReady);
            EXPECT_EQ(TimePopup()->ShowMoveToLobbyButton().Value(), c.lobbyButton);
            // The seconds come from the lost level's settings.
            EXPECT_EQ(TimePopup()->RestoreSecondsString().Value(), "+45 sec");
            // Hides the popup by hand, as no button was pressed; otherwise it would still be
            // active when the next case checks that the other popup is not.
            AwaitFrames(Manager().HidePopupAsync<TimeOutPopup>());
        } else {
            ASSERT_NE(HealthPopup(), nullptr);
            EXPECT_TRUE(HealthPopup()->IsActive());
            EXPECT_FALSE(TimePopup() != nullptr && TimePopup()->IsActive());
            EXPECT_EQ(HealthPopup()->RewardedAdAvailable().Value(), c.adReady);
            EXPECT_EQ(HealthPopup()->ShowMoveToLobbyButton().Value(), c.lobbyButton);
            AwaitFrames(Manager().HidePopupAsync<HealthLeftPopup>());
        }
    }
}

TEST_F(LoseStateTest, RestartAndLobbyCloseTheCurtainBeforeTheNextStateEnters) {
    AwaitFrames(Lose(LevelType::Regular, meta::LevelResultType::HealthLeft));
    // Drops what the entry wrote, so the lines read below come from the button press alone.
    TakeTrace();
    HealthPopup()->OnRestartButtonClicked();
    // Longer than the popup's 0.2 s hide, which leaves 0.3 s for the curtain and the change of
    // state.
    StepSeconds(0.5);
    Lines lines = TakeTrace();
    EXPECT_TRUE(InOrder(lines, {"curtain close", "curtain close end", "enter gameplay regular Restart"}))
        << testing::PrintToString(lines);
    EXPECT_EQ(CountOf(lines, "popup hide"), 1);
    EXPECT_FALSE(HealthPopup()->IsActive());
    // A restart must not refill the hearts from within the lose state; that belongs to the paid
    // revive.
    EXPECT_EQ(CountOf(lines, "health 3"), 0);

    // The gameplay probe is current by now, so this enters the lose state afresh from another
    // state.
    AwaitFrames(Lose(LevelType::Big, meta::LevelResultType::TimeOut));
    TakeTrace();
    TimePopup()->OnMoveToLobbyClicked();
    StepSeconds(0.5);
    lines = TakeTrace();
    EXPECT_TRUE(InOrder(lines, {"curtain close", "curtain close end", "enter lobby AnyLevelLose"}))
        << testing::PrintToString(lines);
}

TEST_F(LoseStateTest, CurtainThatBreaksStillLetsTheNextStateEnter) {
    curtainBreaks = true;
    AwaitFrames(Lose(LevelType::Regular, meta::LevelResultType::HealthLeft));
    TakeTrace();
    HealthPopup()->OnRestartButtonClicked();
    StepSeconds(0.5);
    const Lines lines = TakeTrace();
    EXPECT_TRUE(InOrder(lines, {"curtain close", "enter gameplay regular Restart"}))
        << testing::PrintToString(lines);
    // The missing end line proves that the animation really failed, so the entry above was not
    // reached by a normal close.
    EXPECT_EQ(CountOf(lines, "curtain close end"), 0);
}

struct ReviveCase {
    const char* name;
    LevelType type;
    meta::LevelResultType result;
    const char* placement;
    const char* enter;
};

TEST_F(LoseStateTest, PaidReviveAnnouncesItselfFillsTheHeartsAndContinuesTheLevel) {
    const ReviveCase cases[] = {
        {"hearts", LevelType::Regular, meta::LevelResultType::HealthLeft, "health_left_popup",
         "enter gameplay regular Continue"},
        {"time", LevelType::Big, meta::LevelResultType::TimeOut, "time_out_popup",
         "enter gameplay big Continue"},
    };
    for (const ReviveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case's revive has filled the hearts, so the second needs new misses to have
        // something to restore. The lines they write are dropped by the TakeTrace below.
        for (int i = 0; i < 3; ++i) {
            health->ConfirmMissClick();
        }
        AwaitFrames(Lose(c.type, c.result));
        TakeTrace();
        if (c.result == meta::LevelResultType::TimeOut) {
            TimePopup()->OnWatchButtonClicked();
        } else {
            HealthPopup()->OnWatchButtonClicked();
        }
        StepSeconds(0.5);
        const Lines lines = TakeTrace();
        const std::string placement = c.placement;
        // The placement appears twice: for the hearts case the lines are "video health_left_popup
        // lifes" and then "revive health_left_popup". Hearts must be back before the curtain
        // closes, and so before the level continues.
        EXPECT_TRUE(InOrder(lines, {"video " + placement + " lifes", "revive " + placement, "health 3",
                                    "curtain close", "curtain close end", c.enter}))
            << testing::PrintToString(lines);
        EXPECT_EQ(CountOf(lines, c.enter), 1);
    }
}

TEST_F(LoseStateTest, ReviveThatCannotPayOpensThePopupAgainInsteadOfRestarting) {
    // Ready when the popup opened, gone at the tap: no video starts.
    AwaitFrames(Lose(LevelType::Regular, meta::LevelResultType::HealthLeft));
    ASSERT_TRUE(HealthPopup()->RewardedAdAvailable().Value());
    TakeTrace();
    // Changes only the service; the open popup still offers the video, so the press itself has to
    // find out that there is none.
    services.ads->ready = false;
    HealthPopup()->OnWatchButtonClicked();
    AwaitReopen();
    Lines lines = TakeTrace();
    EXPECT_EQ(CountOf(lines, "video health_left_popup lifes"), 0);
    // The reopened popup must show the readiness of now and not the one from its first show.
    EXPECT_FALSE(HealthPopup()->RewardedAdAvailable().Value());
    ASSERT_NE(CurrentLose(), nullptr);

    // A video that ends without its reward, while the readiness changes meanwhile.
    services.ads->ready = true;
    services.ads->outcome = Outcome::Wait;
    // The lose state is still current with its popup open, so the popup is hidden before the state
    // is entered again.
    AwaitFrames(Manager().HidePopupAsync<HealthLeftPopup>());
    AwaitFrames(Lose(LevelType::Regular, meta::LevelResultType::HealthLeft));
    TakeTrace();
    HealthPopup()->OnWatchButtonClicked();
    StepSeconds(0.5);
    // The state stays current while the video plays; the popup has closed.
    EXPECT_NE(CurrentLose(), nullptr);
    ASSERT_FALSE(HealthPopup()->IsActive());
    services.ads->ready = false;
    services.ads->Finish(false);
    // Passes true because the popup was just seen closed. It may reopen as soon as the video
    // finishes, and then the loop would never see it inactive.
    AwaitReopen(true);
    EXPECT_FALSE(HealthPopup()->RewardedAdAvailable().Value());
    lines = TakeTrace();
    for (const std::string& line : lines) {
        // rfind from position 0 looks only at the start of the line, so npos means the line does
        // not begin with the word. "video health_left_popup lifes" is in this trace and passes,
        // though it contains "health".
        EXPECT_EQ(line.rfind("enter", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("revive", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("health", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("curtain", 0), std::string::npos) << line;
    }

    // A video that breaks counts as one without its reward.
    services.ads->outcome = Outcome::Break;
    services.ads->ready = true;
    AwaitFrames(Manager().HidePopupAsync<HealthLeftPopup>());
    AwaitFrames(Lose(LevelType::Regular, meta::LevelResultType::HealthLeft));
    TakeTrace();
    HealthPopup()->OnWatchButtonClicked();
    AwaitReopen();
    lines = TakeTrace();
    // One video line shows that the video was started and then broke, unlike the first part, where
    // none started.
    EXPECT_EQ(CountOf(lines, "video health_left_popup lifes"), 1);
    EXPECT_EQ(CountOf(lines, "revive health_left_popup"), 0);
    EXPECT_NE(CurrentLose(), nullptr);

    // The reopened popup's buttons work: its restart restarts.
    HealthPopup()->OnRestartButtonClicked();
    // The press above was accepted although this state's popup had already used its one press on
    // the video: the reopening counts as a new show.
    StepSeconds(0.5);
    EXPECT_EQ(CountOf(TakeTrace(), "enter gameplay regular Restart"), 1);
}

TEST_F(LoseStateTest, ButtonsActOncePerShow) {
    // The waiting video holds the revive open, so a second action started by the extra presses
    // would have time to show in the trace. The big level is used because its popup offers the
    // lobby button too.
    services.ads->outcome = Outcome::Wait;
    AwaitFrames(Lose(LevelType::Big, meta::LevelResultType::HealthLeft));
    TakeTrace();
    HealthPopup()->OnWatchButtonClicked();
    // Presses while the popup hides start no second video and no restart or lobby.
    player.StepFrame(1.0 / 60.0);
    // One frame is about 0.017 s into a 0.2 s hide, so the popup is still on its way out when
    // these three presses arrive.
    HealthPopup()->OnWatchButtonClicked();
    HealthPopup()->OnRestartButtonClicked();
    HealthPopup()->OnMoveToLobbyClicked();
    StepSeconds(0.5);
    // The video is paid only after the hide is over, and the half second after it would bring out
    // any press that was kept for later instead of dropped.
    services.ads->Finish(true);
    StepSeconds(0.5);
    const Lines lines = TakeTrace();
    EXPECT_EQ(CountOf(lines, "video health_left_popup lifes"), 1);
    EXPECT_EQ(CountOf(lines, "enter gameplay big Continue"), 1);
    EXPECT_EQ(CountOf(lines, "enter gameplay big Restart"), 0);
    EXPECT_EQ(CountOf(lines, "enter lobby AnyLevelLose"), 0);
}

}  // namespace
}  // namespace level
