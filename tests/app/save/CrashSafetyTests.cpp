// A save cut off by the process dying must leave a file that reads back as one of the records
// written. A child process saves the whole record in a loop, reporting each save through a pipe;
// the parent kills it with SIGKILL after a random number of reported saves, so the kill lands
// somewhere inside a later one, then checks the file and starts the next child from it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <random>

#include "engine/base/Log.h"
#include "tests/app/save/SaveRun.h"
#include "tests/framework/save/BinaryTestSupport.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace app {
namespace {

using framework::testing::Bytes;
using framework::testing::Decode;
using framework::testing::Encode;

// The record of save number `n`: every part present, the regular line at level `n`, and enough
// found pets that a write takes a while.
void Fill(PlayerProgressData& record, std::int32_t n) {
    auto line = [n](std::int32_t level) {
        auto made = std::make_shared<LevelData>();
        made->SetCurrentLevel(level);
        made->ProgressData = std::make_shared<LevelProgressData>();
        made->StatisticData = std::make_shared<LevelStatisticData>();
        for (std::int32_t id = 0; id < 300; ++id) {
            made->ProgressData->FoundPetIds->Add(id * 7 + n);
        }
        made->StatisticData->TotalTimeSeconds = n;
        return made;
    };
    record.RegularLevelProgressData = line(n);
    record.ExtraLevelProgressData = std::make_shared<ExtraLevelProgressData>();
    record.ExtraLevelProgressData->BigLevelProgressData = line(n / 3);
    record.TutorialProgressData = std::make_shared<tutorial::TutorialProgressData>();
    record.TutorialProgressData->IsMainTutorialCompleted = true;
    record.ProfileData = std::make_shared<meta::ProfileData>(true);
    record.ProfileData->SetName("Saver " + std::to_string(n));
}

[[noreturn]] void SaveForever(int reportTo, std::int32_t from) {
    engine::Log::SetConsoleEnabled(false);
    testing::SaveRun run;
    run.Load();
    for (std::int32_t n = from;; ++n) {
        Fill(*run.Player(), n);
        run.saveLoad.SaveProgress();
        char done = 1;
        if (write(reportTo, &done, 1) != 1) {
            _exit(3);
        }
    }
}

class CrashSafetyTest : public framework::testing::SaveFolderTest {};

TEST_F(CrashSafetyTest, AKilledSaveLeavesOneOfTheRecordsWritten) {
    std::mt19937 random(20261227);
    std::int32_t next = 1;
    for (int round = 0; round < 12; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(pipeEnds[1], next);
        }
        close(pipeEnds[1]);
        int saves = std::uniform_int_distribution<int>(1, 4)(random);
        for (int i = 0; i < saves; ++i) {
            char done = 0;
            ASSERT_EQ(read(pipeEnds[0], &done, 1), 1) << "the saving child stopped in round " << round;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeEnds[0]);

        Bytes bytes = FileBytes("PlayerProgress.save");
        std::shared_ptr<PlayerProgressData> loaded;
        {
            engine::LogCapture quiet;
            loaded = Decode<PlayerProgressData>(bytes);
        }
        ASSERT_NE(loaded, nullptr) << "round " << round;
        ASSERT_NE(loaded->RegularLevelProgressData, nullptr) << "round " << round;
        std::int32_t level = loaded->RegularLevelProgressData->CurrentLevel();
        // At least the last reported save; the child may have got further before the kill.
        EXPECT_GE(level, next + saves - 1) << "round " << round;
        PlayerProgressData expected;
        Fill(expected, level);
        EXPECT_EQ(bytes, Encode(expected)) << "round " << round;
        next = level + 1;
    }
}

}  // namespace
}  // namespace app
