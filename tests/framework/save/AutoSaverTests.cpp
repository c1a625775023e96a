/*
 * Runs the auto saver inside a simulated player and counts the saves that reach a real save unit
 * writing to a test folder. Saves come from two sources, a repeating timer and the application's
 * pause, focus and quit events, and the tests trigger each by stepping frames or raising events by
 * hand. `SaveTimes` turns the unit's call counter into a list of moments, which makes the timer's
 * rhythm directly comparable. Errors thrown by a save and errors from the file system are checked
 * separately, since they are reported in different ways.
 */
#include <gtest/gtest.h>

#include "engine/base/Host.h"

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "framework/save/AutoSaver.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/FilesManager.h"
#include "framework/save/ProgressManager.h"
#include "framework/save/SaveLoadManager.h"
#include "tests/framework/save/SaveTestSupport.h"
#include "tests/framework/save/TestSaveLoad.h"

namespace framework {
namespace {

// `Self` is deduced, so a single member list serves both a const record and a mutable one. The
// save unit below combines this record with `Flags`, so one save covers two files.
struct Player {
    std::int32_t Level = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Level", self.Level);
    }
};

struct Flags {
    std::optional<OrderedDictionary<std::string, bool>> Bools;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Bools", self.Bools);
    }
};

using SaveUnit = testing::TestSaveLoad<Player, Flags>;

class AutoSaverTest : public testing::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        player_ = std::make_unique<engine::Player>();
        auto progress = std::make_shared<ProgressManager>();
        auto provider = std::make_shared<BinaryFileStreamProvider>();
        // The manager and its `FilesManager` are given the same stream provider.
        saves_ = std::make_shared<SaveLoadManager>(progress, std::make_shared<BinaryProgressSerializer>(),
                                                   provider, std::make_shared<FilesManager>(provider));
        unit_ = std::make_shared<SaveUnit>(saves_);
    }
    void TearDown() override {
        // The hook may also hold references to locals of a test body that has already ended, so it
        // must be gone before quit triggers a save.
        unit_->beforeSave = nullptr;  // shutting the player down raises quit, which saves
        engine::LogCapture quiet;
        // Goes before the base tear-down, so that the save raised by quitting happens while the
        // test folder is still set up.
        player_.reset();
        engine::Application::Reset();
        SaveFolderTest::TearDown();
    }

    // Calls `Construct` by hand in place of a container. The component belongs to its game object,
    // so the returned reference is good only while that object lives.
    AutoSaver& MakeSaver(AutoSaveOptions options) {
        auto& object = engine::GameObject::Create("AutoSave");
        object.DontDestroyOnLoad();
        auto& saver = object.AddComponent<AutoSaver>();
        saver.Construct(std::make_shared<AutoSaveOptions>(options), unit_);
        return saver;
    }

    // Steps up to `frames` frames and returns the real time (in seconds since the first step) of
    // each frame in which a save happened.
    std::vector<double> SaveTimes(int frames, double frameSeconds) {
        std::vector<double> times;
        int before = unit_->saveCalls;
        for (int frame = 1; frame <= frames; ++frame) {
            player_->StepFrame(frameSeconds);
            // Compares counters once per frame, so two saves within one frame would give one
            // entry.
            if (unit_->saveCalls != before) {
                times.push_back(frame * frameSeconds);
                before = unit_->saveCalls;
            }
        }
        return times;
    }

    std::unique_ptr<engine::Player> player_;
    std::shared_ptr<SaveLoadManager> saves_;
    std::shared_ptr<SaveUnit> unit_;
};

TEST_F(AutoSaverTest, IdleUntilStarted) {
    MakeSaver({.autoStart = false, .saveIntervalSeconds = 1});
    // Steps 20 seconds with an interval of one second, so a running timer could not go unnoticed.
    EXPECT_TRUE(SaveTimes(200, 0.1).empty());
    engine::Application::RaisePause(true);
    engine::Application::RaiseFocus(false);
    engine::Application::RaiseQuit();
    EXPECT_EQ(unit_->saveCalls, 0);
}

TEST_F(AutoSaverTest, TimedSavesFollowScaledTime) {
    engine::Time::SetTimeScale(5);
    MakeSaver({.autoStart = true, .saveIntervalSeconds = 60});
    // Each frame adds 0.5 * 5 = 2.5 scaled seconds, so 60 of them take 24 frames, or 12 real
    // seconds. The 100 frames span 50 real seconds, which leaves room for four saves.
    EXPECT_EQ(SaveTimes(100, 0.5), (std::vector<double>{12, 24, 36, 48}));
    EXPECT_TRUE(engine::File::Exists(PathOf("PlayerProgress.save")));
    EXPECT_TRUE(engine::File::Exists(PathOf("ProgressVariables.save")));

    // At scale zero no scaled time passes, so 50 real seconds bring no save.
    engine::Time::SetTimeScale(0);
    EXPECT_TRUE(SaveTimes(100, 0.5).empty());
    engine::Time::SetTimeScale(1);
}

TEST_F(AutoSaverTest, LifecycleEventsSaveAtMostOncePerFrame) {
    // The interval is far longer than the test, so every save counted here comes from an event.
    auto& saver = MakeSaver({.autoStart = false, .saveIntervalSeconds = 1000});
    saver.StartAutoSave();
    // Before the first frame has run: not skipped.
    engine::Application::RaisePause(true);
    EXPECT_EQ(unit_->saveCalls, 1);

    player_->StepFrame();
    engine::Application::RaisePause(true);
    engine::Application::RaiseFocus(false);
    // Pause and loss of focus came in the same frame, so together they add one save, from 1 to 2.
    EXPECT_EQ(unit_->saveCalls, 2);

    player_->StepFrame();
    engine::Application::RaisePause(false);
    engine::Application::RaiseFocus(true);
    EXPECT_EQ(unit_->saveCalls, 2) << "resuming and regaining focus do not save";
    engine::Application::RaiseQuit();
    EXPECT_EQ(unit_->saveCalls, 3);
}

TEST_F(AutoSaverTest, StartingAgainWhileTheTimerRunsStartsNoSecondTimer) {
    auto& saver = MakeSaver({.autoStart = true, .saveIntervalSeconds = 1});
    // Puts the second start half a second into the first interval. Started in step with the first,
    // a second timer could save in the same frames and stay hidden from `SaveTimes`.
    player_->StepFrames(5, 0.1);
    saver.StartAutoSave();
    // One timer saves at 1, 2 and 3 seconds; a second one would add 1.5 and 2.5.
    EXPECT_EQ(SaveTimes(30, 0.1).size(), 3u);
}

TEST_F(AutoSaverTest, ATimedSaveErrorIsLoggedAndTheTimerGoesOn) {
    MakeSaver({.autoStart = true, .saveIntervalSeconds = 1, .enableLog = true});
    bool failed = false;
    // Fails the first save and lets the later ones through.
    unit_->beforeSave = [&] {
        if (!failed) {
            failed = true;
            throw engine::InvalidOperationException("save broke");
        }
    };
    engine::LogCapture log;
    // The failing attempt at 1 second is listed too, as the unit counts calls and not successes.
    EXPECT_EQ(SaveTimes(35, 0.1), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "save broke"));
    // Three attempts but two entries: the message is logged only for a save that went through.
    EXPECT_EQ(log.Messages(engine::LogType::Info), (std::vector<std::string>{"AutoSave", "AutoSave"}));
}

TEST_F(AutoSaverTest, InputOutputErrorsAreReportedByTheSaveUnit) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser file system has no file-size limit to fail a write with";
    }
    MakeSaver({.autoStart = true, .saveIntervalSeconds = 1});
    std::vector<std::string> failures;
    auto subscription =
        unit_->OnSaveFailed().Subscribe([&](const std::string& message) { failures.push_back(message); });
    engine::LogCapture log;
    {
        // With a limit of zero bytes a write to a file fails. The block keeps the limit away from
        // the checks that follow.
        testing::FileSizeLimit limit(0);
        engine::Application::RaisePause(true);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, failures[0]));
    EXPECT_FALSE(engine::File::Exists(PathOf("ProgressVariables.save"))) << "the second record is skipped";
    subscription.Dispose();
}

TEST_F(AutoSaverTest, DisposeDestroysTheObjectAndStopsSaving) {
    auto& saver = MakeSaver({.autoStart = true, .saveIntervalSeconds = 1});
    // A tracked reference, because `saver` must not be used once its object is destroyed.
    engine::Ref<engine::GameObject> object(saver.GetGameObject());
    saver.Dispose();
    engine::Application::RaisePause(true);
    // Covers three intervals, and also gives the destruction frames to take effect before the
    // object is checked.
    EXPECT_TRUE(SaveTimes(30, 0.1).empty());
    EXPECT_FALSE(object.IsAlive());
    EXPECT_EQ(unit_->saveCalls, 0);
}

}  // namespace
}  // namespace framework
