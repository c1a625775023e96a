/*
 * Drives the save system against real files and checks what ends up in the cache, on disk and in
 * the log. A test usually saves with one SaveSystem and loads with a second one, whose empty cache
 * forces a read from disk, as after a restart. Failures are provoked by throwing writers, damaged
 * bytes, blocked files and a file-size limit. The tests then compare file bytes and folder
 * listings to show that the earlier save survived. The fixture supplies an empty folder per test,
 * which the exact listings depend on.
 */
#include <gtest/gtest.h>

#include "engine/base/Host.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/FileStream.h"
#include "engine/base/Log.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/FilesManager.h"
#include "framework/save/ProgressManager.h"
#include "framework/save/SaveLoadManager.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace framework {
namespace {

// The number of visited members matters: a stored record carries it in its header, here 3, and it
// is checked on load. The optional members start out unset, which differs from an empty string or
// list.
struct PlayerProgress {
    std::int32_t Level = 1;
    std::optional<std::string> Name;
    std::optional<std::vector<std::int32_t>> Stars;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Level", self.Level);
        v("Name", self.Name);
        v("Stars", self.Stars);
    }
};

// Stands for the same record as an older build knows it. It visits one member, so a file written
// from PlayerProgress, marked with 3, is refused.
struct OlderProgress {
    std::int32_t Level = 1;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Level", self.Level);
    }
};

// One run of the game's save system over the test's data folder.
struct SaveSystem {
    std::shared_ptr<ProgressManager> progress = std::make_shared<ProgressManager>();
    std::shared_ptr<BinaryFileStreamProvider> provider = std::make_shared<BinaryFileStreamProvider>();
    // Members are initialized in declaration order, so progress and provider must stay above the
    // members built from them. The file manager and the save manager share this one provider.
    std::shared_ptr<FilesManager> files = std::make_shared<FilesManager>(provider);
    SaveLoadManager manager{progress, std::make_shared<BinaryProgressSerializer>(), provider, files};
};

class LevelWriter : public IProgressWriterT<PlayerProgress> {
public:
    void WriteProgress(PlayerProgress& data) override {
        // The incoming level is noted before it is overwritten, so a test can see which record
        // reached the writer: 7 means one read from the file, 1 a fresh one.
        seenLevel = data.Level;
        data.Level = level;
        // Throwing after the assignment leaves the record already changed, to 0 by default. A save
        // that went on regardless would show up as a wrong level on disk.
        if (fail) {
            throw engine::InvalidOperationException("writer failed");
        }
    }
    std::int32_t level = 0;
    // Stays at -1 until the writer has been called.
    std::int32_t seenLevel = -1;
    bool fail = false;
};

class SaveLoadManagerTest : public testing::SaveFolderTest {
protected:
    // Picks the copies of unreadable files out of the folder. FileNames is sorted, so the result
    // is in name order, which for these timestamps is also oldest first.
    std::vector<std::string> Backups() const {
        std::vector<std::string> names;
        for (const auto& name : FileNames()) {
            if (name.find(".corrupt-") != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(SaveLoadManagerTest, FreshInstallGivesANewCachedRecordAndAnEmptyFile) {
    SaveSystem run;
    auto record = run.manager.GetProgress<PlayerProgress>("PlayerProgress");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Level, 1);
    EXPECT_EQ(run.manager.GetProgress<PlayerProgress>("PlayerProgress"), record);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"PlayerProgress.save"});
    // Loading a name with no file leaves a zero-length file behind, so the mere existence of a
    // file does not prove that anything was saved.
    EXPECT_TRUE(FileBytes("PlayerProgress.save").empty());
}

TEST_F(SaveLoadManagerTest, ARecordRoundTripsThroughSaveAndANewRun) {
    {
        SaveSystem run;
        auto record = run.manager.GetProgress<PlayerProgress>("PlayerProgress");
        record->Level = 12;
        record->Name = "Ann";
        record->Stars = std::vector<std::int32_t>{3, 2};
        run.manager.Save<PlayerProgress>("PlayerProgress");
    }
    SaveSystem next;
    // Loads through the asynchronous call, while the other tests use the blocking one.
    auto loaded = next.manager.GetProgressAsync<PlayerProgress>("PlayerProgress").GetResult();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Level, 12);
    EXPECT_EQ(loaded->Name, "Ann");
    EXPECT_EQ(loaded->Stars, (std::vector<std::int32_t>{3, 2}));

    // Later changes on disk do not reach the cached record.
    engine::File::WriteAllBytes(PathOf("PlayerProgress.save"), std::vector<std::uint8_t>{0xFF});
    EXPECT_EQ(next.manager.GetProgress<PlayerProgress>("PlayerProgress"), loaded);
}

TEST_F(SaveLoadManagerTest, SaveRunsCallbacksThenTheStoredRecordThroughWritersToDisk) {
    {
        SaveSystem run;
        run.manager.GetProgress<PlayerProgress>("PlayerProgress")->Level = 7;
        run.manager.Save<PlayerProgress>("PlayerProgress");
    }
    SaveSystem run;
    LevelWriter writer;
    writer.level = 8;
    run.progress->RegisterWriter<PlayerProgress>(&writer);
    run.manager.Save<PlayerProgress>("PlayerProgress");  // never loaded before: reads the file first
    EXPECT_EQ(writer.seenLevel, 7);
    // The writer was registered by address and is destroyed before run, so it is taken out while
    // both still exist.
    run.progress->UnregisterWriter<PlayerProgress>(&writer);

    SaveSystem next;
    EXPECT_EQ(next.manager.GetProgress<PlayerProgress>("PlayerProgress")->Level, 8);
}

TEST_F(SaveLoadManagerTest, AFailingWriterOrWriteKeepsThePreviousSave) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser file system has no file-size limit to fail a write with";
    }
    SaveSystem run;
    auto record = run.manager.GetProgress<PlayerProgress>("PlayerProgress");
    record->Level = 3;
    run.manager.Save<PlayerProgress>("PlayerProgress");
    // The bytes of the good save, compared again after both failures.
    auto saved = FileBytes("PlayerProgress.save");

    LevelWriter writer;
    writer.fail = true;
    run.progress->RegisterWriter<PlayerProgress>(&writer);
    {
        engine::LogCapture log;
        EXPECT_THROW(run.manager.Save<PlayerProgress>("PlayerProgress"), engine::InvalidOperationException);
        EXPECT_TRUE(log.Contains(engine::LogType::Exception, "writer failed"));
    }
    run.progress->UnregisterWriter<PlayerProgress>(&writer);

    // 2000 four-byte values need at least 8000 bytes, far beyond the 256 allowed below, so the
    // write is certain to fail.
    record->Stars = std::vector<std::int32_t>(2000, 3);
    {
        // The limit also ignores SIGXFSZ, so the oversized write returns an error that surfaces as
        // IOException instead of ending the process.
        testing::FileSizeLimit limit(256);
        engine::LogCapture log;
        EXPECT_THROW(run.manager.Save<PlayerProgress>("PlayerProgress"), engine::IOException);
    }
    EXPECT_EQ(FileBytes("PlayerProgress.save"), saved);
    // The listing also shows that the failed write left no partial or temporary file beside the
    // save.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"PlayerProgress.save"});
    SaveSystem next;
    EXPECT_EQ(next.manager.GetProgress<PlayerProgress>("PlayerProgress")->Level, 3);
}

TEST_F(SaveLoadManagerTest, AnUnreadableFileIsKeptBesideTheFreshRecordOncePerRun) {
    // The copy's name is made from the current UTC time, so a fixed clock gives a known name:
    // 2026-03-04 05:06:07 becomes 20260304T050607Z.
    engine::Clock::SetFixed(engine::DateTime(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc));
    const std::vector<std::uint8_t> damaged = {0x03, 0x01, 0x00, 0x00, 0x00, 0xFC, 0xFF};
    engine::File::WriteAllBytes(PathOf("PlayerProgress.save"), damaged);
    {
        SaveSystem run;
        engine::LogCapture log;
        auto record = run.manager.GetProgress<PlayerProgress>("PlayerProgress");
        EXPECT_EQ(record->Level, 1);
        EXPECT_EQ(log.Messages(engine::LogType::Exception).size(), 1u);
        // The same file again under another cache key: still one copy.
        run.manager.GetProgress<PlayerProgress>("");
        record->Level = 2;
        // The damaged content has been copied aside by now, so the save may replace the file.
        run.manager.Save<PlayerProgress>("PlayerProgress");
    }
    engine::Clock::ResetToSystem();
    EXPECT_EQ(Backups(), std::vector<std::string>{"PlayerProgress.save.corrupt-20260304T050607Z"});
    EXPECT_EQ(FileBytes("PlayerProgress.save.corrupt-20260304T050607Z"), damaged);
    SaveSystem next;
    EXPECT_EQ(next.manager.GetProgress<PlayerProgress>("PlayerProgress")->Level, 2);
    next.manager.DeleteAllSaveFiles();
    EXPECT_EQ(Backups().size(), 1u) << "the copy is never deleted by the game";
}

// A good save that this run cannot open (held by another stream, or read-only) is not damaged:
// it is neither copied aside nor replaced, and saves to it fail until it can be read again.
TEST_F(SaveLoadManagerTest, ASaveThatCannotBeOpenedIsKeptAndNeverReplaced) {
    struct Case {
        const char* name;
        // Makes the file at path impossible to open for as long as the returned pointer lives.
        // Releasing the pointer must undo the block, because the next case reuses the same file.
        std::function<std::shared_ptr<void>(const std::string& path)> block;
    };
    const std::vector<Case> cases = {
        {"held by another stream",
         [](const std::string& path) { return std::make_shared<engine::FileStream>(path); }},
        {"read-only",
         [](const std::string& path) {
             std::filesystem::permissions(path, std::filesystem::perms::owner_read);
             auto permissions = std::make_shared<testing::FilePermissionsApply>();
             // The stored pointer is just a handle; the work is in the deleter, which holds the
             // last reference to permissions. Resetting it first gives the thread its capabilities
             // back, and then the file is made writable again.
             return std::shared_ptr<void>(permissions.get(), [path, permissions](void*) mutable {
                 permissions.reset();
                 std::filesystem::permissions(
                     path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SaveSystem first;
            // In the second case the file still holds 51 from the first, so the level is set back
            // to 50 here.
            first.manager.GetProgress<PlayerProgress>("PlayerProgress")->Level = 50;
            first.manager.Save<PlayerProgress>("PlayerProgress");
        }
        const auto good = FileBytes("PlayerProgress.save");
        // Declared outside the block below because the same run must go from the failed load to
        // the successful save.
        SaveSystem run;
        {
            auto blocked = c.block(PathOf("PlayerProgress.save"));
            engine::LogCapture log;
            auto fresh = run.manager.GetProgress<PlayerProgress>("PlayerProgress");
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(fresh->Level, 1);
            EXPECT_EQ(log.Messages(engine::LogType::Exception).size(), 1u);
            std::shared_ptr<PlayerProgress> cached;
            // The substitute record is handed out but not cached. If it were cached, a later save
            // would write it over the good file without reading that file first.
            EXPECT_FALSE(run.progress->TryGetProgress("PlayerProgress", cached));
            fresh->Level = 2;
            EXPECT_THROW(run.manager.Save<PlayerProgress>("PlayerProgress"), engine::IOException);
            // Writing a record directly is refused too, so the protection does not depend on going
            // through Save.
            EXPECT_THROW(run.manager.WriteToDisk(fresh.get(), "PlayerProgress"), engine::IOException);
            EXPECT_TRUE(log.Contains(engine::LogType::Exception, "could not be read"));
        }
        EXPECT_EQ(FileBytes("PlayerProgress.save"), good);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"PlayerProgress.save"});

        // Once the file opens again the save reads it first, so the stored record is what is saved.
        LevelWriter writer;
        writer.level = 51;
        run.progress->RegisterWriter<PlayerProgress>(&writer);
        run.manager.Save<PlayerProgress>("PlayerProgress");
        run.progress->UnregisterWriter<PlayerProgress>(&writer);
        // 50 comes from the file; a 2 here would mean that the substitute record had been saved.
        EXPECT_EQ(writer.seenLevel, 50);
        SaveSystem next;
        EXPECT_EQ(next.manager.GetProgress<PlayerProgress>("PlayerProgress")->Level, 51);
    }
}

TEST_F(SaveLoadManagerTest, CopiesOfAFileDamagedAgainAndAgainKeepTheFirstAndTheNewest) {
    // Eight damaged loads in a row, two of them in one second.
    const int seconds[] = {1, 2, 3, 4, 5, 6, 6, 7};
    for (std::uint8_t run = 0; run < 8; ++run) {
        engine::Clock::SetFixed(engine::DateTime(2026, 3, 4, 5, 6, seconds[run], engine::DateTimeKind::Utc));
        engine::File::WriteAllBytes(PathOf("P.save"), std::vector<std::uint8_t>{0x03, 0x01, run});
        // A new system per round, because one run copies a given damaged file aside just once.
        SaveSystem system;
        engine::LogCapture log;
        system.manager.GetProgress<PlayerProgress>("P");
    }
    engine::Clock::ResetToSystem();
    // Of eight copies four remain: the first, from second 1, and the newest three. Rounds 5 and 6
    // both fall in second 6, so the later one gets the suffix -2. The last byte of a file is its
    // round number, which is how the checks below tell 0 and 6 apart.
    EXPECT_EQ(Backups(), (std::vector<std::string>{
                             "P.save.corrupt-20260304T050601Z", "P.save.corrupt-20260304T050606Z",
                             "P.save.corrupt-20260304T050606Z-2", "P.save.corrupt-20260304T050607Z"}));
    EXPECT_EQ(FileBytes("P.save.corrupt-20260304T050601Z"), (std::vector<std::uint8_t>{0x03, 0x01, 0}));
    EXPECT_EQ(FileBytes("P.save.corrupt-20260304T050606Z-2"), (std::vector<std::uint8_t>{0x03, 0x01, 6}));
}

TEST_F(SaveLoadManagerTest, ARecordFromANewerBuildIsKeptAndNotOverwrittenUntilCopied) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser file system has no file-size limit to fail a write with";
    }
    {
        SaveSystem run;
        run.manager.GetProgress<PlayerProgress>("Progress")->Level = 9;
        run.manager.Save<PlayerProgress>("Progress");
    }
    auto newer = FileBytes("Progress.save");
    SaveSystem run;
    {
        // The copy cannot be written while files may not grow past a few bytes.
        testing::FileSizeLimit limit(4);
        engine::LogCapture log;
        auto record = run.manager.GetProgress<OlderProgress>("Progress");
        EXPECT_EQ(record->Level, 1);
        EXPECT_TRUE(log.Contains(engine::LogType::Exception,
                                 "OlderProgress property count is 1 but binary's header maked as 3, can't "
                                 "deserialize about versioning."));
        // While the newer record has no copy, saving must fail, since it would destroy the sole
        // instance of that data.
        EXPECT_THROW(run.manager.Save<OlderProgress>("Progress"), engine::IOException);
    }
    EXPECT_EQ(FileBytes("Progress.save"), newer);
    // The failed attempt must not leave a truncated copy that could pass for a real one.
    EXPECT_TRUE(Backups().empty());

    engine::LogCapture log;
    // With the limit gone, the same run tries the copy again and, once it exists, overwrites the
    // file.
    run.manager.Save<OlderProgress>("Progress");
    ASSERT_EQ(Backups().size(), 1u);
    EXPECT_EQ(FileBytes(Backups()[0]), newer);
    EXPECT_NE(FileBytes("Progress.save"), newer);
}

TEST_F(SaveLoadManagerTest, SaveNamesFollowTheNullAndEmptyRules) {
    SaveSystem run;
    // Without a name the type's name becomes the cache key. An empty name stays an empty key, yet
    // both lead to PlayerProgress.save.
    auto byType = run.manager.GetProgress<PlayerProgress>();
    auto empty = run.manager.GetProgress<PlayerProgress>("");
    EXPECT_NE(byType, empty) << "null and empty are different cache keys";
    std::shared_ptr<PlayerProgress> cached;
    EXPECT_TRUE(run.progress->TryGetProgress("PlayerProgress", cached));
    EXPECT_EQ(cached, byType);
    EXPECT_TRUE(run.progress->TryGetProgress("", cached));
    EXPECT_EQ(cached, empty);

    empty->Level = 5;
    run.manager.Save<PlayerProgress>("");
    EXPECT_EQ(FileNames(), std::vector<std::string>{"PlayerProgress.save"});

    // A null record writes nothing, so the file keeps the 5 saved from the empty key.
    run.manager.WriteToDisk<PlayerProgress>(nullptr, "PlayerProgress");
    SaveSystem next;
    EXPECT_EQ(next.manager.GetProgress<PlayerProgress>()->Level, 5);
}

TEST_F(SaveLoadManagerTest, SaveNamesThatLeaveTheFolderAreRejected) {
    SaveSystem run;
    engine::LogCapture log;
    // A rejected name still yields a usable record on load; the exception comes when it is saved.
    auto record = run.manager.GetProgress<PlayerProgress>("../Escaped");
    ASSERT_NE(record, nullptr);
    EXPECT_THROW(run.manager.Save<PlayerProgress>("../Escaped"), engine::ArgumentException);
    // A subfolder is refused as well, although it would stay inside the save folder.
    EXPECT_THROW(run.manager.Save<PlayerProgress>("sub/Name"), engine::ArgumentException);
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "Escaped.save"));
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(SaveLoadManagerTest, DeletingSaveFilesKeepsTheCache) {
    SaveSystem run;
    auto record = run.manager.GetProgress<PlayerProgress>("PlayerProgress");
    record->Level = 4;
    run.manager.Save<PlayerProgress>("PlayerProgress");
    run.manager.DeleteAllSaveFiles();
    EXPECT_TRUE(FileNames().empty());
    EXPECT_EQ(run.manager.GetProgress<PlayerProgress>("PlayerProgress"), record);
    // The cached record is enough to recreate the deleted file, so level 4 is back for the next
    // run.
    run.manager.Save<PlayerProgress>("PlayerProgress");
    SaveSystem next;
    EXPECT_EQ(next.manager.GetProgress<PlayerProgress>("PlayerProgress")->Level, 4);
}

TEST_F(SaveLoadManagerTest, ACachedRecordOfAnotherTypeIsReplacedByAFreshOne) {
    SaveSystem run;
    // Puts a record of the wrong type under the key, so the typed lookup below cannot return it.
    run.progress->AddToCache(std::make_shared<OlderProgress>(), "Shared");
    engine::LogCapture log;
    auto record = run.manager.GetProgress<PlayerProgress>("Shared");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(log.Messages(engine::LogType::Exception).size(), 1u);
    // The replacement took over the key; otherwise this call would create another record.
    EXPECT_EQ(run.manager.GetProgress<PlayerProgress>("Shared"), record);
}

}  // namespace
}  // namespace framework
