/*
 * Runs the save-file layer against a real folder. FilesManager turns a save name into a path, a
 * provider reads or writes the whole file at that path, and the tests compare what the provider
 * returns with what lies in the folder. Data passes through as a variant, so each read unwraps the
 * alternative that provider deals in: bytes for the binary one, a string for the text one. The
 * fixture supplies the folder and the helpers that look into it.
 */
#include <gtest/gtest.h>

#include "engine/base/Host.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/FilesManager.h"
#include "framework/save/TextFileStreamProvider.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace framework {
namespace {

using Bytes = std::vector<std::uint8_t>;

class FileStreamProviderTest : public testing::SaveFolderTest {};

TEST_F(FileStreamProviderTest, SaveNamesMapToFilesInTheDataFolderOnly) {
    auto provider = std::make_shared<BinaryFileStreamProvider>();
    FilesManager files(provider);
    EXPECT_EQ(files.GetFilePathFor("PlayerProgress"), PathOf("PlayerProgress.save"));
    EXPECT_EQ(files.GetFilePathFor<FilesManager>(), PathOf("FilesManager.save"));
    // A name is refused if it holds either kind of slash or two dots in a row. "x..y" could not
    // leave the folder, so the double dot is refused wherever it stands and not just as a whole
    // path part.
    for (const char* name : {"../PlayerProgress", "a/b", "a\\b", "..", "x..y", "/etc/passwd"}) {
        EXPECT_THROW(files.GetFilePathFor(name), engine::ArgumentException) << name;
    }
}

TEST_F(FileStreamProviderTest, ReadingAMissingFileCreatesItEmpty) {
    BinaryFileStreamProvider provider;
    EXPECT_EQ(std::get<ProgressBytes>(provider.ReadFrom(PathOf("New.save"))), Bytes{});
    EXPECT_TRUE(engine::File::Exists(PathOf("New.save")));
}

TEST_F(FileStreamProviderTest, WritesReplaceTheWholeFileAndLaterReadsSeeThem) {
    BinaryFileStreamProvider provider;
    std::string path = PathOf("P.save");
    provider.WriteTo(Bytes{1, 2, 3, 4, 5}, path);
    EXPECT_EQ(std::get<ProgressBytes>(provider.ReadFrom(path)), (Bytes{1, 2, 3, 4, 5}));
    provider.WriteTo(Bytes{9, 8}, path);  // shorter: no leftover bytes of the longer record
    EXPECT_EQ(std::get<ProgressBytes>(provider.ReadFrom(path)), (Bytes{9, 8}));
    // The bytes on disk are compared too, because a read through the same provider would not prove
    // that the write had reached the file.
    EXPECT_EQ(FileBytes("P.save"), (Bytes{9, 8}));

    provider.WriteTo(Bytes{}, path);  // empty: untouched
    // The binary provider takes the byte alternative only. The string throws before the file
    // changes, whereas the text provider logs the mismatch and returns.
    EXPECT_THROW(provider.WriteTo(std::string("text"), path), engine::InvalidCastException);
    EXPECT_EQ(FileBytes("P.save"), (Bytes{9, 8}));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"P.save"});
}

TEST_F(FileStreamProviderTest, AFailingWriteLeavesThePreviousFile) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser file system has no file-size limit to fail a write with";
    }
    BinaryFileStreamProvider provider;
    std::string path = PathOf("P.save");
    provider.WriteTo(Bytes{1, 2, 3}, path);
    {
        // The limit lives for this block only, so the reads below run without it. 4096 bytes
        // cannot fit under 64, while the earlier three-byte record could.
        testing::FileSizeLimit limit(64);
        EXPECT_THROW(provider.WriteTo(Bytes(4096, 7), path), engine::IOException);
    }
    EXPECT_EQ(std::get<ProgressBytes>(provider.ReadFrom(path)), (Bytes{1, 2, 3}));
    // The failed write must not leave a partial file beside the old one either.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"P.save"});
}

TEST_F(FileStreamProviderTest, DeleteAllFilesRemovesOnlySaveFilesOfTheFolderItself) {
    auto provider = std::make_shared<BinaryFileStreamProvider>();
    FilesManager files(provider);
    provider->WriteTo(Bytes{1}, files.GetFilePathFor("A"));
    provider->ReadFrom(files.GetFilePathFor("B"));  // held open
    engine::File::WriteAllText(PathOf("A.save.corrupt-20240101T000000Z"), "kept");
    engine::File::WriteAllText(PathOf("notes.txt"), "kept");
    std::filesystem::create_directories(folder_ / "sub");
    engine::File::WriteAllText(PathOf("sub/C.save"), "kept");

    // A.save and B.save go, B even though it is held open. The corrupt copy stays because its name
    // only contains ".save" and does not end with it, and sub/C.save stays because subfolders are
    // not searched.
    files.DeleteAllFiles();
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"A.save.corrupt-20240101T000000Z", "notes.txt", "sub"}));
    EXPECT_TRUE(engine::File::Exists(PathOf("sub/C.save")));

    // The provider held B before the deletion, so this shows that it can write and read the same
    // path again afterwards.
    provider->WriteTo(Bytes{2}, files.GetFilePathFor("B"));
    EXPECT_EQ(std::get<ProgressBytes>(provider->ReadFrom(files.GetFilePathFor("B"))), Bytes{2});
}

// Unlike the binary provider, reading a missing file here gives empty text and creates nothing.
TEST_F(FileStreamProviderTest, TextProviderWritesTextOnly) {
    TextFileStreamProvider provider;
    std::string path = PathOf("P.json");
    EXPECT_EQ(std::get<std::string>(provider.ReadFrom(path)), "");
    EXPECT_FALSE(engine::File::Exists(path));

    provider.WriteTo(std::string(R"({"a": 1} trailing)"), path);
    // What comes back ends at the brace that closes the first object, so the trailing word is
    // gone.
    EXPECT_EQ(std::get<std::string>(provider.ReadFrom(path)), R"({"a": 1})");

    engine::LogCapture log;
    // Bytes are the wrong alternative for this provider: the call logs an error with the path,
    // does not throw, and the old text stays.
    provider.WriteTo(Bytes{1}, path);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can't write to file " + path));
    EXPECT_EQ(std::get<std::string>(provider.ReadFrom(path)), R"({"a": 1})");
}

TEST(TextFileStreamProviderTest, BraceCheckKeepsTheFirstObjectAndSkipsBracesInStrings) {
    struct Case {
        std::string text;
        std::string kept;
    };
    // The first row closes its object at the second "}" and drops the rest, even the later brace.
    // Braces inside strings do not count, an escaped quote does not end a string, and an escaped
    // backslash does not escape the quote after it. An object that never closes keeps nothing.
    const std::vector<Case> cases = {
        {R"({"a": {"b": 1}}xyz})", R"({"a": {"b": 1}})"},
        {R"({"s": "}{", "t": "\"}"} junk)", R"({"s": "}{", "t": "\"}"})"},
        {R"({"s": "\\"} junk)", R"({"s": "\\"})"},
        {R"({"a": {})", ""},
        {"no braces", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(TextFileStreamProvider::CheckForBrokenJson(c.text), c.kept) << c.text;
        // The error appears exactly when nothing is kept. Cutting off trailing text does not raise
        // it.
        EXPECT_EQ(log.Contains(engine::LogType::Error, "Can't find any braces at "), c.kept.empty())
            << c.text;
        if (!c.text.empty()) {
            EXPECT_FALSE(log.Contains(engine::LogType::Error, c.text)) << "the text itself is not logged";
        }
    }
}

}  // namespace
}  // namespace framework
