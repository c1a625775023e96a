/*
 * Checks a key-value store of ints, floats and strings that lives in memory and reaches prefs.json
 * when Save is called. ReloadForTests drops the values in memory, and the next access reads the
 * file again, which stands in for a restart. The store and the data path are shared by the whole
 * process, so the fixture resets both around each test. The later tests cover damaged files,
 * failed saves and a data folder that cannot be created.
 */
#include "engine/base/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own data folder, so "restart" means: drop memory, read the file again.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is reset before it is read, so folder_ is built on the default data folder and
        // not inside one set earlier. The reload comes last, so that the next access looks in the
        // new folder.
        DataPaths::SetPersistentDataPath({});
        folder_ = DataPaths::PersistentDataPath() + "/prefs-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        DataPaths::SetPersistentDataPath(folder_);
        PlayerPrefs::ReloadForTests();
    }
    void TearDown() override {
        // Values in memory are dropped too, or they would leak into the next test.
        PlayerPrefs::ReloadForTests();
        DataPaths::SetPersistentDataPath({});
        fs::remove_all(folder_);
    }
    std::string FilePath() const { return folder_ + "/prefs.json"; }

    std::string folder_;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    PlayerPrefs::SetInt("music", 1);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", "Zoë \xF0\x9F\x90\xB6");
    PlayerPrefs::SetInt("gone", 5);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_FALSE(File::Exists(FilePath()));  // nothing is written before Save
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 7);

    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);  // exact float round trip
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \xF0\x9F\x90\xB6");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

    // DeleteAll needs a Save as well: without one, the reload would bring the old values back from
    // the file.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("music"));
}

TEST_F(PlayerPrefsTest, KindsShareOneKeySpaceAndTheWrongKindGivesTheDefault) {
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    // Setting a string under "k" replaces the int instead of standing beside it, so GetInt falls
    // back to its default both now and after the reload.
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

// A damaged file loses only what is damaged, and the file as it was is kept beside the new one.
TEST_F(PlayerPrefsTest, ADamagedFileKeepsWhatCanBeReadAndACopyOfItself) {
    struct Case {
        const char* text;
        std::vector<std::string> kept;  // "key=value" as read back
    };
    // The first row breaks off inside a string: the finished ints survive and the half-read "s" is
    // lost. In the second, "a", "g" and "u" have the wrong type for their section and are dropped
    // one by one. In the third, the whole "int" section is unusable, yet "string" is still read.
    const std::vector<Case> cases = {
        {R"({"int": {"a": 1, "b": 2}, "string": {"s": "te)", {"a=1", "b=2"}},
        {R"({"int": {"a": "x", "b": 3}, "float": {"f": 0.5, "g": [1]}, "string": {"s": "t", "u": 4}})",
         {"b=3", "f=0.5", "s=t"}},
        {R"({"int": 5, "string": {"s": "t"}})", {"s=t"}},
        {"not json at all", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        File::WriteAllText(FilePath(), c.text);
        PlayerPrefs::ReloadForTests();
        std::vector<std::string> kept;
        {
            // The file is read on first access, not by ReloadForTests, so the capture must exist
            // before the first HasKey to see the warning.
            LogCapture log;
            for (const char* key : {"a", "b", "f", "g", "s", "u"}) {
                if (PlayerPrefs::HasKey(key)) {
                    // The kind of a value is found by trying each getter: an empty string means it
                    // is not text, and -1 means it is not an int either, which leaves float. This
                    // works as long as no row keeps an empty string or -1.
                    std::string value = PlayerPrefs::GetString(key, "");
                    if (value.empty()) {
                        int n = PlayerPrefs::GetInt(key, -1);
                        value = n != -1 ? std::to_string(n) : fmt::format("{}", PlayerPrefs::GetFloat(key));
                    }
                    kept.push_back(std::string(key) + "=" + value);
                }
            }
            EXPECT_TRUE(log.Contains(LogType::Warning, "Failed to read '" + FilePath() + "'"));
        }
        EXPECT_EQ(kept, c.kept);
        PlayerPrefs::SetInt("new", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        std::vector<std::string> copies;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test.
            if (name.rfind("prefs.json.corrupt-", 0) == 0) {
                copies.push_back(name);
            }
        }
        ASSERT_EQ(copies.size(), 1u);
        // The copy must hold the damaged text unchanged, although Save has since written a new
        // prefs.json.
        EXPECT_EQ(File::ReadAllText(folder_ + "/" + copies[0]), c.text);
        PlayerPrefs::ReloadForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
    }
    // A sound file is no damage: no copy.
    fs::remove_all(folder_);
    PlayerPrefs::ReloadForTests();
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_TRUE(log.Entries().empty());
    // One entry in the folder means prefs.json alone, without a copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(PlayerPrefsTest, AFailedSaveIsReportedAndKeepsTheChangesPending) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    fs::remove_all(folder_);
    File::WriteAllText(folder_, "");  // the folder is now a file: nothing can be written into it
    PlayerPrefs::SetInt("a", 2);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains(LogType::Error, "Failed to replace '" + FilePath() + "'"));
    }
    fs::remove(folder_);
    fs::create_directories(folder_);
    // Nothing was set since the failed Save, and the folder is new and empty. The value 2 can
    // reach the file just because the failed attempt left the change marked as unsaved.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, WithoutADataFolderDefaultsServeAndSaveReportsTheFailure) {
    fs::create_directories(folder_);
    File::WriteAllText(folder_ + "/blocked", "");
    DataPaths::SetPersistentDataPath(folder_ + "/blocked/data");  // cannot be created under a file
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 4), 4);
    // Without a usable folder the store still works in memory: the value set here is read back,
    // and the problem surfaces as a false result and a logged error from Save.
    PlayerPrefs::SetInt("a", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to create directory '" + folder_ + "/blocked/data'"));
}

}  // namespace
}  // namespace engine
