// The game's save unit over real save files: the tutorial reset at load, what a failed save
// does and does not write, a record surviving into the next run, and an unreadable file kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "tests/app/save/SaveRun.h"
#include "tests/framework/save/BinaryTestSupport.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace app {
namespace {

using framework::testing::Bytes;
using framework::testing::Encode;
using testing::SaveRun;

// Fills every part of the run's player record; the regular line at `level`.
void FillRecord(PlayerProgressData& record, std::int32_t level, bool withTutorial, bool completed) {
    // Each call builds a new LevelData with its own progress and statistics parts, so the regular
    // line and the big extra line never share an object.
    auto line = [](std::int32_t at) {
        auto made = std::make_shared<LevelData>();
        made->SetCurrentLevel(at);
        made->ProgressData = std::make_shared<LevelProgressData>();
        made->StatisticData = std::make_shared<LevelStatisticData>();
        return made;
    };
    record.RegularLevelProgressData = line(level);
    record.RegularLevelProgressData->ProgressData->FoundPetIds->Add(3);
    // Without the flag the part is left as the record had it, which on a fresh run means null.
    // That is how a caller gets a file with no tutorial part at all.
    if (withTutorial) {
        record.TutorialProgressData = std::make_shared<tutorial::TutorialProgressData>();
        record.TutorialProgressData->IsMainTutorialCompleted = completed;
        record.TutorialProgressData->Flags->Set("BoneTutorial", true);
    }
    record.BoostersProgressData = std::make_shared<BoostersProgressData>();
    // The emplace puts an empty map in place first, because the Set on the next line goes through
    // it.
    record.BoostersProgressData->boostersCount.emplace();
    record.BoostersProgressData->boostersCount->Set(meta::BoosterId::Bone, 4);
    record.RewardData = std::make_shared<RewardProgressData>();
    record.ExtraLevelProgressData = std::make_shared<ExtraLevelProgressData>();
    record.ExtraLevelProgressData->BigLevelProgressData = line(2);
    record.Missions = std::make_shared<events::MissionsProgress>();
    record.Missions->GenerationIndex = 3;
    record.ProfileData = std::make_shared<meta::ProfileData>(true);
    record.ProfileData->SetName("Ann");
    record.LastLeaderboardEventData = std::make_shared<events::LeaderboardEventData>();
    record.LastLeaderboardEventData->Index = 9;
}

class QuillorySaveLoadTest : public framework::testing::SaveFolderTest {
protected:
    // Empties the folder but keeps the folder itself. The sixteen cases of the tutorial test share
    // one fixture, so without this a case could read files left by the case before.
    void ClearFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            std::filesystem::remove_all(entry.path());
        }
    }
    engine::LogCapture log_;
};

// Walks all sixteen combinations of four yes/no conditions, one per bit of `combo`. Only combo 3
// (tutorials enabled, part present, unfinished, level 0) resets; combo 11 differs from it by level
// 5 alone and must keep everything.
TEST_F(QuillorySaveLoadTest, AnUnfinishedMainTutorialStartsTheFirstLevelsOver) {
    for (int combo = 0; combo < 16; ++combo) {
        const bool enabled = combo & 1, present = combo & 2, completed = combo & 4, further = combo & 8;
        const bool resets = enabled && present && !completed && !further;
        const std::string name = std::string(enabled ? "on" : "off") + (present ? " present" : " absent") +
                                 (completed ? " completed" : " unfinished") +
                                 (further ? " level 5" : " level 0");
        ClearFolder();
        log_.Clear();
        {
            // The first run always has tutorials enabled and starts from an empty folder; only the
            // second run takes the case's flag. The inner scope destroys the first run, disposing
            // its variables, before the second one opens the same files.
            SaveRun first;
            first.Load();
            FillRecord(*first.Player(), further ? 5 : 0, present, completed);
            first.variables->SetBool("Seen", true);
            first.variables->SetInt("Count", 3);
            first.saveLoad.SaveProgress();
        }
        SaveRun next(enabled);
        // The reset belongs to loading: no save follows in this run, so the checks below see what
        // Load alone left in memory.
        next.Load();
        auto record = next.Player();
        EXPECT_EQ(record->RegularLevelProgressData == nullptr, resets) << name;
        EXPECT_EQ(record->ExtraLevelProgressData == nullptr, resets) << name;
        // This part is also null when it was never saved, so an absent part gives null with or
        // without a reset.
        EXPECT_EQ(record->TutorialProgressData == nullptr, resets || !present) << name;
        EXPECT_EQ(record->BoostersProgressData == nullptr, resets) << name;
        EXPECT_EQ(record->Missions == nullptr, resets) << name;
        // Rewards, profile and the last leaderboard event must outlive the reset, so these hold in
        // every case. ASSERT stops the test before a null part would be dereferenced.
        ASSERT_NE(record->RewardData, nullptr) << name;
        ASSERT_NE(record->ProfileData, nullptr) << name;
        EXPECT_EQ(record->ProfileData->Name(), "Ann") << name;
        ASSERT_NE(record->LastLeaderboardEventData, nullptr) << name;
        EXPECT_EQ(record->LastLeaderboardEventData->Index, 9) << name;
        EXPECT_EQ(next.variables->ContainsBool("Seen"), !resets) << name;
        // The fallback of -1 differs from the saved 3, so a wiped variable cannot be mistaken for
        // a kept one.
        EXPECT_EQ(next.variables->GetInt("Count", -1), resets ? -1 : 3) << name;
        // A record further on is kept, with the reason.
        const bool kept = enabled && present && !completed && further;
        // Compared for equality, so the warning must also be missing in the fifteen cases where
        // nothing was held back from a reset.
        EXPECT_EQ(log_.Contains(engine::LogType::Warning, "Kept the saved progress at level 5"), kept)
            << name;
    }
}

TEST_F(QuillorySaveLoadTest, AnIoErrorOnThePlayerFileIsReportedOnceAndWritesNoVariables) {
    SaveRun run;
    run.Load();
    run.variables->SetInt("Count", 1);
    run.saveLoad.SaveProgress();
    // Bytes holding Count = 1, the reference for both the failed save and the one that succeeds.
    const Bytes variablesBefore = FileBytes("ProgressVariables.save");

    std::vector<std::string> failures;
    auto subscription =
        run.saveLoad.OnSaveFailed().Subscribe([&](const std::string& text) { failures.push_back(text); });
    // The value has to change before the failing save. With Count still 1, a wrongly written
    // variables file could hold the same bytes and go unnoticed.
    run.variables->SetInt("Count", 2);
    run.provider->failPlayerFile = true;
    log_.Clear();
    run.saveLoad.SaveProgress();

    const std::string message =
        "Failed to write '" + PathOf("PlayerProgress.save") + "': No space left on device";
    // Comparing the whole list checks the text and the number of reports together: a second report
    // would make the vectors differ.
    EXPECT_EQ(failures, std::vector<std::string>{message});
    EXPECT_EQ(log_.Messages(engine::LogType::Error), std::vector<std::string>{message});
    EXPECT_EQ(FileBytes("ProgressVariables.save"), variablesBefore);

    // The next save, with the disk back, writes both.
    run.provider->failPlayerFile = false;
    run.saveLoad.SaveProgress();
    // Count = 2 was kept in memory through the failed save, so it reaches the file now.
    EXPECT_NE(FileBytes("ProgressVariables.save"), variablesBefore);
    EXPECT_EQ(failures.size(), 1u);
    subscription.Dispose();
}

// Throws something other than the IOException that FailingPlayerFile uses, to tell the errors a
// save reports from those it passes on.
class FailingWriter : public framework::IProgressWriterT<PlayerProgressData> {
public:
    void WriteProgress(PlayerProgressData&) override {
        throw engine::InvalidOperationException("unit failed");
    }
};

TEST_F(QuillorySaveLoadTest, OtherErrorsReachTheCaller) {
    SaveRun run;
    run.Load();
    int failures = 0;
    auto subscription = run.saveLoad.OnSaveFailed().Subscribe([&](const std::string&) { ++failures; });
    FailingWriter writer;
    // The manager is handed the address of a local. `writer` is destroyed before `run`, so it has
    // to be unregistered before the test ends.
    run.progress->RegisterWriter<PlayerProgressData>(&writer);
    EXPECT_THROW(run.saveLoad.SaveProgress(), engine::InvalidOperationException);
    run.progress->UnregisterWriter<PlayerProgressData>(&writer);
    // The exception went to the caller instead of the failure event, so the handler must not have
    // run.
    EXPECT_EQ(failures, 0);
    subscription.Dispose();
}

TEST_F(QuillorySaveLoadTest, ANewRunOnTheSameFolderReadsTheSameRecord) {
    Bytes saved;
    {
        SaveRun first;
        first.Load();
        // The tutorial is marked completed, so the second run's load has no reason to reset the
        // record.
        FillRecord(*first.Player(), 7, true, true);
        first.saveLoad.SaveProgress();
        // Encoded after the save, so it also covers anything the save itself changed in the
        // record.
        saved = Encode(*first.Player());
    }
    EXPECT_EQ(FileBytes("PlayerProgress.save"), saved);
    SaveRun next;
    next.Load();
    // Encoding the loaded record again compares every serialized part at once, without naming
    // them.
    EXPECT_EQ(Encode(*next.Player()), saved);
}

TEST_F(QuillorySaveLoadTest, AnUnreadablePlayerFileIsKeptBesideTheFreshOne) {
    // A newer build's record: nine parts.
    const Bytes newer = {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    engine::File::WriteAllBytes(PathOf("PlayerProgress.save"), newer);
    SaveRun run;
    run.Load();
    // Loading neither throws nor fills the record from the unreadable bytes; the run goes on with
    // an empty one.
    EXPECT_EQ(run.Player()->RegularLevelProgressData, nullptr);
    run.saveLoad.SaveProgress();

    std::vector<std::string> kept;
    for (const auto& name : FileNames()) {
        // Only the start of the name is checked, so the test does not depend on what follows the
        // dash.
        if (name.starts_with("PlayerProgress.save.corrupt-")) {
            kept.push_back(name);
        }
    }
    // Exactly one copy is expected after a load and a save, so the save must not set aside a
    // second file.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(FileBytes(kept[0]), newer);
    EXPECT_EQ(FileBytes("PlayerProgress.save"),
              (Bytes{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace app
