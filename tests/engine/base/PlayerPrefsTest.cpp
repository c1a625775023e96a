#include "engine/base/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        DataPaths::SetPersistentDataPath({});
        folder_ = DataPaths::PersistentDataPath() + "/prefs-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        DataPaths::SetPersistentDataPath(folder_);
        PlayerPrefs::ReloadForTests();
    }
    void TearDown() override {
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

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("music"));
}

TEST_F(PlayerPrefsTest, KindsShareOneKeySpaceAndTheWrongKindGivesTheDefault) {
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

TEST_F(PlayerPrefsTest, ACorruptFileStartsFromDefaultsAndIsReplacedOnSave) {
    fs::create_directories(folder_);
    File::WriteAllText(FilePath(), "{\"int\": {\"a\": 1");
    {
        LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
        EXPECT_TRUE(log.Contains(LogType::Warning, "Failed to read '" + FilePath() + "'"));
    }
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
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
    PlayerPrefs::SetInt("a", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to create directory '" + folder_ + "/blocked/data'"));
}

}  // namespace
}  // namespace engine
