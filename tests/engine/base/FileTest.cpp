/*
 * Exercises file streams, whole-file reads and writes, folder listing, atomic replacement and the
 * data folder lock against the real file system. Each test works in its own folder, named after
 * the test, so Names() shows exactly what an operation left behind. The replacement tests rely on
 * this: after success or failure, the folder must hold the target and no temporary file. The last
 * two tests tie the pieces together, since taking the lock also removes temporary files that an
 * interrupted replacement left.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include "engine/base/Host.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/DataFolderLock.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Directory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/FileStream.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder inside the suite's data folder, removed afterwards.
class FileTest : public ::testing::Test {
protected:
    // Clearing before creating matters after a run that was killed before TearDown: stale files
    // would otherwise show up in Names() and in the GetFiles counts.
    void SetUp() override {
        folder_ = DataPaths::PersistentDataPath() + "/" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to make comparisons
        // stable. The order is by byte, which puts "P.save.0A1B2C3D.tmp" before
        // "P.save.0a1b2c3.tmp".
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder_;
};

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST_F(FileTest, StreamCreatesReadsWritesAndKeepsTrailingBytesUntilCut) {
    FileStream stream(Path("a.save"));
    EXPECT_TRUE(File::Exists(Path("a.save")));
    EXPECT_EQ(stream.Length(), 0);
    stream.Write(std::string_view("hello world"));
    stream.SetPosition(0);
    // Writing in the middle overwrites in place and does not cut the rest: 3 bytes over "hello
    // world" leave "HELlo world", still 11 bytes long, until SetLength(3) drops the tail.
    stream.Write(std::string_view("HEL"));
    EXPECT_EQ(stream.Position(), 3);
    stream.Flush();

    std::uint8_t buffer[32];
    stream.SetPosition(0);
    std::size_t n = stream.Read(buffer);
    EXPECT_EQ(std::string(buffer, buffer + n), "HELlo world");
    EXPECT_EQ(stream.Read(buffer), 0u);  // at the end

    stream.SetLength(3);
    EXPECT_EQ(stream.Length(), 3);
    EXPECT_EQ(File::ReadAllText(Path("a.save")), "HEL");  // readers see the file while it is open

    stream.Close();
    // Closing twice is allowed, while using the stream after Close throws.
    stream.Close();
    EXPECT_THROW(stream.Position(), ObjectDisposedException);
    EXPECT_THROW(stream.Write(std::string_view("x")), ObjectDisposedException);
}

TEST_F(FileTest, SecondWritingStreamOnTheSameFileIsRefusedUntilTheFirstCloses) {
    auto first = std::make_unique<FileStream>(Path("b.save"));
    first->Write(std::string_view("keep"));
    // FileMode::Create empties an existing file, so the stream must be refused before any
    // truncation happens. The length of 4 checked next proves that order.
    EXPECT_THROW(FileStream(Path("b.save"), FileMode::Create), IOException);
    EXPECT_EQ(first->Length(), 4);  // the refused Create did not empty the file
    first.reset();
    FileStream second(Path("b.save"), FileMode::Create);
    EXPECT_EQ(second.Length(), 0);

    // A stream assigned over another lets go of the file it held.
    FileStream other(Path("c.save"));
    // The move hands over the claim on b.save as well as the stream. Afterwards c.save can be
    // opened again, while b.save stays refused because other now holds it.
    other = std::move(second);
    EXPECT_NO_THROW(FileStream(Path("c.save")));
    EXPECT_THROW(FileStream(Path("b.save")), IOException);
}

TEST_F(FileTest, FailuresCarryTheOperationPathAndSystemReason) {
    std::string missing = Path("none/x.txt");
    try {
        File::ReadAllBytes(missing);
        FAIL() << "no error";
    } catch (const IOException& error) {
        // The message is built from the operation, the quoted path and the system's error text, so
        // a log line alone tells which file failed and why.
        EXPECT_EQ(error.Message(), "Failed to read '" + missing + "': No such file or directory");
    }
    EXPECT_THROW(FileStream(Path("absent"), FileMode::Open), IOException);
    EXPECT_THROW(File::WriteAllText(missing, "x"), IOException);
    EXPECT_THROW(Directory::GetFiles(Path("none")), IOException);
    // Deleting a file that is not there counts as success, unlike reading it or listing a missing
    // folder.
    EXPECT_NO_THROW(File::Delete(Path("absent")));
    EXPECT_FALSE(File::Exists(folder_));  // a folder is not a file
}

TEST_F(FileTest, TextIsWrittenWithoutMarkAndReadThroughAnyMark) {
    File::WriteAllText(Path("t.json"), "{\"a\":\"é\"}");
    EXPECT_EQ(File::ReadAllBytes(Path("t.json")), Bytes("{\"a\":\"\xC3\xA9\"}"));

    struct Case {
        std::string bytes;
        std::string text;
    };
    // The UTF-16 and UTF-32 rows give explicit lengths because their text holds zero bytes, at
    // which a plain C string would end. FF FE 00 00 also begins with the UTF-16 mark FF FE, so the
    // longer mark has to be tried first. The pair D83D DE00 must join into the single character
    // U+1F600. In the last row the literal is split because "\xFFb" would be read as one hex
    // escape.
    const Case cases[] = {
        {"\xEF\xBB\xBFhi", "hi"},
        {std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
        {std::string("\xFE\xFF\0h\xD8\x3D\xDE\x00", 8), "h\xF0\x9F\x98\x80"},
        {std::string("\xFF\xFE\0\0h\0\0\0", 8), "h"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},  // invalid UTF-8 becomes U+FFFD
    };
    for (const auto& c : cases) {
        File::WriteAllBytes(Path("m.txt"), Bytes(c.bytes));
        EXPECT_EQ(File::ReadAllText(Path("m.txt")), c.text);
    }
}

TEST_F(FileTest, GetFilesMatchesNamesInTheFolderItselfSorted) {
    for (const char* name : {"b.save", "a.save", "a.save.bak", "c.sav", "x1.txt", "x22.txt", "é.txt"}) {
        File::WriteAllText(Path(name), "");
    }
    fs::create_directories(Path("sub.save"));
    File::WriteAllText(Path("sub.save/d.save"), "");

    // The pattern has to cover the whole name, so a.save.bak and c.sav drop out. The folder
    // sub.save matches by name but is not a file, and the d.save inside it is not searched for.
    EXPECT_EQ(Directory::GetFiles(folder_, "*.save"),
              (std::vector<std::string>{Path("a.save"), Path("b.save")}));
    EXPECT_EQ(Directory::GetFiles(folder_, "x?.txt"), (std::vector<std::string>{Path("x1.txt")}));
    // The question mark stands for one character, not one byte: "é" takes two bytes in UTF-8 and
    // still matches.
    EXPECT_EQ(Directory::GetFiles(folder_, "?.txt"), (std::vector<std::string>{Path("é.txt")}));
    EXPECT_EQ(Directory::GetFiles(folder_).size(), 7u);
    // The star has to be retried here. Matching "ab" at the start leaves "abd" over, so the star
    // must grow to take "abc" before "ab?" can match the end.
    EXPECT_TRUE(Directory::MatchesPattern("abcabd", "*ab?"));
    EXPECT_FALSE(Directory::MatchesPattern("abc", "*ab"));
}

TEST_F(FileTest, ReplaceAtomicallySwapsContentsAndLeavesNoTemporaryFile) {
    // The first call finds no target and creates it; the second replaces an existing one.
    File::ReplaceAtomically(Path("p.json"), std::string_view("old"));
    File::ReplaceAtomically(Path("p.json"), std::string_view("new contents"));
    EXPECT_EQ(File::ReadAllText(Path("p.json")), "new contents");
    EXPECT_EQ(Names(), std::vector<std::string>{"p.json"});
}

// The kernel refuses writes past the process's file-size limit (EFBIG), a real mid-write failure.
TEST_F(FileTest, ReplaceAtomicallyKeepsTheOldFileWhenTheWriteFails) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser file system has no file-size limit to fail a write with";
    }
    File::ReplaceAtomically(Path("p.json"), std::string_view("old"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
    // that can be turned into an exception.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering just the soft limit lets the process raise it again afterwards without extra
    // rights. The 4096 bytes written below exceed these 1024.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string big(4096, 'x');
    std::string message;
    try {
        File::ReplaceAtomically(Path("p.json"), std::string_view(big));
    } catch (const IOException& error) {
        message = error.Message();
    }
    // The limit and the signal handler belong to the whole process, so they are put back before
    // the checks. The message was stored in the catch block for that reason.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(message, "Failed to write '" + Path("p.json") + "': File too large");
    EXPECT_EQ(File::ReadAllText(Path("p.json")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"p.json"});
}

TEST_F(FileTest, ReplaceAtomicallyFailsCleanlyWhenTheTargetCannotBeReplaced) {
    // A folder in the target's place: the temporary file is written, the rename is refused.
    fs::create_directories(Path("p.json/inner"));
    EXPECT_THROW(File::ReplaceAtomically(Path("p.json"), std::string_view("data")), IOException);
    EXPECT_TRUE(fs::is_directory(Path("p.json/inner")));
    // The temporary file had been written in full by the time the rename failed, so it must be
    // removed on that path too.
    EXPECT_EQ(Names(), std::vector<std::string>{"p.json"});
    // No folder to put the temporary file in.
    EXPECT_THROW(File::ReplaceAtomically(Path("none/p.json"), std::string_view("data")), IOException);
}

// A kill while writing leaves "<target>.<hex>.tmp"; only those of earlier runs go, nothing else.
TEST_F(FileTest, LeftoverTemporaryFilesOfEarlierRunsAreRemovedAndNothingElse) {
    // A file's age tells an earlier run from this one. P.save.12345678.tmp has a matching name but
    // a fresh time, so it stays.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"P.save.0a1b2c3d.tmp", "prefs.json.deadbeef.tmp", "P.save.0A1B2C3D.tmp",
                             "P.save.0a1b2c3.tmp", "notes.tmp", "P.save"}) {
        File::WriteAllText(Path(name), "old");
        fs::last_write_time(Path(name), earlier);
    }
    fs::create_directories(Path("sub.12345678.tmp"));
    File::WriteAllText(Path("P.save.12345678.tmp"), "written by this run");

    // The two removed are the names with eight lowercase hex digits before ".tmp". Uppercase
    // digits, seven digits or no hex part at all do not match.
    EXPECT_EQ(Directory::DeleteLeftovers(folder_, File::IsTemporaryName), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P.save", "P.save.0A1B2C3D.tmp", "P.save.0a1b2c3.tmp",
                                                 "P.save.12345678.tmp", "notes.tmp", "sub.12345678.tmp"}));
    // A missing folder counts as nothing to delete and does not throw, so cleanup can run before
    // the folder exists.
    EXPECT_EQ(Directory::DeleteLeftovers(Path("absent"), File::IsTemporaryName), 0);
}

TEST_F(FileTest, ADataFolderIsHeldByOneLockAtATimeWhichClearsLeftovers) {
    File::WriteAllText(Path("P.save.0a1b2c3d.tmp"), "old");
    fs::last_write_time(Path("P.save.0a1b2c3d.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    {
        DataFolderLock lock(folder_);
        // The old temporary file is gone as soon as the lock is held, leaving just the lock's own
        // file.
        EXPECT_EQ(Names(), std::vector<std::string>{DataFolderLock::FileName});
        try {
            // The lock also excludes a second holder within the same process, which is what makes
            // this testable without starting another one.
            DataFolderLock second(folder_);
            ADD_FAILURE() << "a second lock was granted";
        } catch (const IOException& error) {
            EXPECT_EQ(error.Message(), "Failed to lock the data folder '" + folder_ +
                                           "': another instance of the game is using it");
        }
    }
    // Leaving the block above destroyed the first lock, so the folder can be taken again.
    DataFolderLock again(folder_);
    EXPECT_THROW(DataFolderLock(Path("absent/inner")), IOException);
}

}  // namespace
}  // namespace engine
