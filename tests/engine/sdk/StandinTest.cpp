// The local SDK stand-ins: their config file, their call journals, the consent flow's answers
// (stored, command line, config, headless) and the crash records of a dying child process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/sdk/consent/ConsentSdk.h"
#include "engine/sdk/crash/CrashReporterSdk.h"
#include "engine/sdk/standin/StandinConfig.h"
#include "engine/sdk/standin/StandinRecorder.h"

namespace engine::test {
namespace {

// A file that does not exist gives an empty list, because the first getline fails at once. The
// crash tests rely on this when no record was written.
std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class StandinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id together keep tests that run at the same time in different
        // processes out of each other's files.
        folder = (std::filesystem::temp_directory_path() /
                  ("quillory-standin-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid())))
                     .string();
        // A leftover folder is removed first, so that no old answer or crash record is taken for a
        // new one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/standins");
        // The path has to be set before the reload, as the config file is looked up below it.
        DataPaths::SetPersistentDataPath(folder);
        StandinConfig::Reload();
        ConsentSdk::ResetForTests();
        CrashReporterSdk::ResetForTests();
        CrashReporterSdk::SetFatalHandlers(PlatformFatalHandlers());
    }
    void TearDown() override {
        ConsentSdk::ResetForTests();
        CrashReporterSdk::ResetForTests();
        // An empty set of handlers replaces the platform ones from SetUp, so that they do not stay
        // in place for later tests.
        CrashReporterSdk::SetFatalHandlers({});
        StandinConfig::Reload();
        std::filesystem::remove_all(folder);
    }
    // Only writes the file. The new text takes effect with the next StandinConfig::Reload.
    void WriteConfig(const std::string& text) { File::WriteAllText(folder + "/standins/config.json", text); }
    // A fresh process as far as the consent flow knows: initialized from what is on disk.
    void RestartConsent() {
        ConsentSdk::ResetForTests();
        StandinConfig::Reload();
        ConsentSdk::Initialize();
        // Initialization finishes with a frame, so the step belongs to the restart; callers can
        // query the result straight away.
        player.StepFrame();
    }

    std::string folder;
    Player player;
    LogCapture log;
};

TEST_F(StandinTest, ConfigSectionsComeFromTheFileWithDefaultsWhenMissingOrMalformed) {
    EXPECT_EQ(StandinConfig::Section("remoteConfig"), nlohmann::json::object());
    // One valid section and one of the wrong type: the string falls back to an empty object
    // without an error, and its neighbour still loads.
    WriteConfig(R"({"remoteConfig": {"delaySeconds": 9}, "consent": "not an object"})");
    StandinConfig::Reload();
    EXPECT_EQ(StandinConfig::Section("remoteConfig")["delaySeconds"], 9);
    EXPECT_EQ(StandinConfig::Section("consent"), nlohmann::json::object());
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    WriteConfig("{broken");
    StandinConfig::Reload();
    // The value 9 from the earlier load is gone: a file that cannot be parsed leaves defaults, not
    // the last good state.
    EXPECT_EQ(StandinConfig::Section("remoteConfig"), nlohmann::json::object());
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    // rfind with position 0 matches only at the very start, so this is a prefix check that leaves
    // the path and reason in the message open.
    EXPECT_EQ(log.Messages(LogType::Error)[0].rfind("Failed to read stand-in config '", 0), 0u);
    // The file on disk is still broken here, so "hang" can only come from the override, which
    // needs no reload.
    StandinConfig::Override({{"remoteConfig", {{"fetch", "hang"}}}});
    EXPECT_EQ(StandinConfig::Section("remoteConfig")["fetch"], "hang");
}

TEST_F(StandinTest, EveryCallIsOneFlushedLineInItsFile) {
    StandinRecorder recorder("example");
    recorder.Record("first");
    recorder.Record("second", {{"value", 2}});
    // The recorder is still open while the file is read from outside, so each line must have
    // reached the file by the time Record returned.
    EXPECT_EQ(FileLines(recorder.FilePath()),
              (std::vector<std::string>{R"({"call":"first"})", R"({"call":"second","value":2})"}));
    EXPECT_EQ(recorder.Lines(), FileLines(recorder.FilePath()));
}

TEST_F(StandinTest, ConsentAnswersComeFromStoreCommandLineConfigOrThePlayer) {
    // One way of getting an answer, with the outcome to expect. In expected, no value means that
    // the question is still open, which differs from a decline (false).
    struct AnswerCase {
        std::string name;
        std::function<void()> arrange;
        bool interactive;
        std::optional<bool> expected;  // none: still asking
        bool stored;
    };
    // An answer from the command line settles the matter even when a window could ask. Stored is
    // false throughout: none of these sources writes the answer file.
    const std::vector<AnswerCase> cases = {
        {"headless without an answer declines for the run", [] {}, false, false, false},
        {"command line accept", [] { ConsentSdk::SetCommandLineAnswer(true); }, false, true, false},
        {"command line decline", [] { ConsentSdk::SetCommandLineAnswer(false); }, true, false, false},
        {"config answer", [this] { WriteConfig(R"({"consent": {"answer": "accept"}})"); }, false, true,
         false},
        {"a window asks and waits", [] {}, true, std::nullopt, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ConsentSdk::AnswerFilePath());
        std::filesystem::remove(folder + "/standins/config.json");
        ConsentSdk::ResetForTests();
        // Runs after the old files are removed and before the reload below, so that a config file
        // written here is the one that gets read.
        c.arrange();
        ConsentSdk::SetInteractive(c.interactive);
        StandinConfig::Reload();
        EXPECT_FALSE(ConsentSdk::IsUserConsentSet()) << "initialized one frame after start";
        EXPECT_FALSE(ConsentSdk::IsInitialized());
        player.StepFrame();
        EXPECT_TRUE(ConsentSdk::IsInitialized());
        EXPECT_EQ(ConsentSdk::Geography(), ConsentFlowUserGeography::Gdpr);
        // An open question shows as consent not set, no consent and asking. A decline also shows
        // no consent, but counts as set and stops the asking.
        EXPECT_EQ(ConsentSdk::IsUserConsentSet(), c.expected.has_value());
        EXPECT_EQ(ConsentSdk::HasUserConsent(), c.expected.value_or(false));
        EXPECT_EQ(ConsentSdk::IsAsking(), !c.expected.has_value());
        EXPECT_EQ(File::Exists(ConsentSdk::AnswerFilePath()), c.stored);
        // Dropped so that the next case does not inherit the answer given on this one's command
        // line.
        ConsentSdk::SetCommandLineAnswer(std::nullopt);
    }
    // Comes from the first case, the one with neither an answer nor a window.
    EXPECT_TRUE(log.Contains(LogType::Info, "[Consent] No consent answer and no window to ask"));
}

TEST_F(StandinTest, ThePlayersAnswerIsStoredAndSurvivesARestart) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        // Without this, the second round would find the answer stored by the first and not ask.
        std::filesystem::remove(ConsentSdk::AnswerFilePath());
        ConsentSdk::ResetForTests();
        ConsentSdk::SetInteractive(true);
        ConsentSdk::Initialize();
        player.StepFrame();
        ASSERT_TRUE(ConsentSdk::IsAsking());
        ConsentSdk::Answer(accept);
        EXPECT_FALSE(ConsentSdk::IsAsking());
        // The restart keeps the answer file and drops the state in memory, so the answer checked
        // below has to come from disk. Running both values shows that a decline is kept as firmly
        // as an accept.
        RestartConsent();
        EXPECT_TRUE(ConsentSdk::IsUserConsentSet());
        EXPECT_EQ(ConsentSdk::HasUserConsent(), accept);
        EXPECT_FALSE(ConsentSdk::IsAsking()) << "an answer is asked for once";
    }
}

// Runs `body` in a child process with its own data folder and returns how it ended.
int RunChild(const std::function<void()>& body) {
    // The child starts as a copy of the parent, data path included, so its crash file lands in the
    // fixture's folder, where the parent reads it afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        // If the body returns, the child leaves through _exit, which skips exit handlers and
        // destructors and keeps it from running on into the parent's remaining tests.
        body();
        ::_exit(0);
    }
    // waitpid blocks until the child has ended, so its files are final when this returns. The
    // value is a raw wait status and must be read with WIFSIGNALED and WTERMSIG.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The text is checked word for word in the message of the crash record.
void ThrowUncaught() {
    throw std::runtime_error("the level file vanished");
}

TEST_F(StandinTest, AnUncaughtExceptionIsRecordedWithTheUserIdOnlyOnceReportingIsOn) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        std::filesystem::remove(CrashReporterSdk::CrashFilePath());
        const int status = RunChild([enabled] {
            // Keeps the child's log lines out of the test's own output.
            Log::SetConsoleEnabled(false);
            CrashReporterSdk::SetUserId("player-42");
            if (enabled) {
                CrashReporterSdk::SetReportUncaughtExceptionsAsFatal(true);
            }
            // Dies in std::terminate, as an exception nobody catches does.
            []() noexcept { std::invoke(&ThrowUncaught); }();
        });
        // The process dies by a signal in both rounds; reporting only decides whether a record is
        // left behind.
        EXPECT_TRUE(WIFSIGNALED(status));
        const auto lines = FileLines(CrashReporterSdk::CrashFilePath());
        if (!enabled) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const auto record = nlohmann::json::parse(lines[0]);
        EXPECT_EQ(record["userId"], "player-42");
        EXPECT_EQ(record["kind"], "uncaught_exception");
        EXPECT_EQ(record["message"], "the level file vanished");
        // The time differs from run to run, so only its length is checked.
        EXPECT_EQ(record["time"].get<std::string>().size(), 20u);
    }
}

TEST_F(StandinTest, AFatalSignalAndLoggedExceptionsAreRecordedOnceReportingIsOn) {
    // Logged in the parent before reporting is on, so it must leave no record; otherwise the file
    // would hold three lines instead of two.
    Log::Exception(std::runtime_error("before"));
    const int status = RunChild([] {
        Log::SetConsoleEnabled(false);
        // The quotes have to be escaped in the record. Left raw they would break the JSON line,
        // and parsing it below would throw.
        CrashReporterSdk::SetUserId("player-\"7\"");
        CrashReporterSdk::SetReportUncaughtExceptionsAsFatal(true);
        // A logged exception is recorded but does not end the process, so the child goes on to
        // raise the signal, which gives the second line.
        Log::Exception(std::runtime_error("logged"));
        ::raise(SIGSEGV);
    });
    EXPECT_TRUE(WIFSIGNALED(status));
    // The handler writes its record and the process still dies of the original signal, so a parent
    // sees the true cause.
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const auto lines = FileLines(CrashReporterSdk::CrashFilePath());
    ASSERT_EQ(lines.size(), 2u);
    const auto logged = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(logged["kind"], "logged_exception");
    // Searched for rather than compared, as the message may hold more than the exception's text.
    EXPECT_NE(logged["message"].get<std::string>().find("logged"), std::string::npos);
    const auto signal = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(signal["kind"], "signal");
    EXPECT_EQ(signal["message"], "SIGSEGV");
    EXPECT_EQ(signal["userId"], "player-\"7\"");
    EXPECT_FALSE(signal["backtrace"].empty());
}

}  // namespace
}  // namespace engine::test
