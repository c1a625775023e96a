// The game's executable as a player starts it: each test runs it as a child process (headless,
// on a data folder of its own) and reads what it printed and how it ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/DataFolderLock.h"

// Starts the game's executable with posix_spawn, sends its two output streams to files and judges
// a run by its exit status and by text found in those files. A test builds a Child, may poll its
// output and signal it, then takes an Outcome from Wait; Run does this in one call for runs that
// end by themselves. The fixture empties the test's folder first, and the folder has to exist
// before a Child is made because the output files are opened inside it. Data passes between game
// and test through arguments, environment, signals and these files.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// With exited false, a status of -1 means the wait gave up, while a positive one is the number of
// the signal that ended the run.
struct Outcome {
    bool exited = false;  // false: ended by a signal, or still running when the wait gave up
    int status = -1;      // exit status, or the signal that ended it
    std::string out;
    std::string err;
};

// One run of the executable with its output in files of the test's folder.
class Child {
public:
    // The arguments are taken by value because posix_spawn wants writable char pointers, which
    // point into these copies.
    Child(const std::string& folder, std::vector<std::string> arguments,
          std::vector<std::string> environment = {})
        : out_(folder + "/stdout.txt"), err_(folder + "/stderr.txt") {
        // The executable goes in first as argv[0], which also serves as the path to spawn;
        // posix_spawn, unlike posix_spawnp, does not search PATH.
        arguments.insert(arguments.begin(), QUILLORY_EXECUTABLE);
        // The pointers refer to the strings' own buffers, so the list of arguments must not change
        // from here until the spawn. The closing null marks its end.
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // The child gets an environment built here in place of the inherited one: the sanitizer
        // options, then the parent's variables without the filtered ones, then those the test
        // passed.
        std::vector<std::string> variables;
        // These runs stop at any point of the start-up, which may still hold objects then; leaks
        // are for the unit suites to find, not for these tests of how the process behaves.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        // The switch goes behind the inherited options because the sanitizer lets a later setting
        // override an earlier one: "halt_on_error=0" becomes "halt_on_error=0:detect_leaks=0".
        variables.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                            ":detect_leaks=0");
        // Calling rfind with position 0 is a test for a prefix, so a variable that merely contains
        // one of these names further on is kept. ASAN_OPTIONS is skipped because it was added
        // above, and a second entry would leave it open which of the two counts.
        for (char** variable = environ; *variable != nullptr; ++variable) {
            std::string text = *variable;
            // The child decides for itself whether there is a display.
            if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                text.rfind("ASAN_OPTIONS=", 0) != 0 && text.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
                text.rfind("SDL_AUDIODRIVER=", 0) != 0) {
                variables.push_back(text);
            }
        }
        // The inherited SDL drivers were filtered out, so a driver passed by a test is the only
        // one the child sees.
        variables.insert(variables.end(), environment.begin(), environment.end());
        // The pointers are collected once the list is complete, since a vector that grows may move
        // its strings and leave earlier pointers dangling.
        std::vector<char*> envp;
        for (auto& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        // The file actions are carried out in the child before the executable starts, so
        // descriptors 1 and 2 already lead to the files when it prints its first text. O_TRUNC
        // drops the output of an earlier run in the same folder.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failure comes back as a non-zero result and leaves the pid unspecified, so it is set
        // back to -1, the value that Started and the destructor test for.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        // A test that leaves early through a failed ASSERT would otherwise leave a 60-second run
        // behind, holding the data folder. SIGKILL cannot be handled, so the blocking waitpid that
        // follows comes to an end and reaps the process. After a successful Wait the pid is no
        // longer ours and may belong to another process, hence the check of done_.
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }
    // Call this only on a child that has started and has not been waited for: kill takes a pid of
    // -1 as all processes the caller may signal.
    void Signal(int signal) const { ::kill(pid_, signal); }
    // Reads the file anew at each call, so it also serves while the child is still writing; text
    // the child has not flushed yet is missing.
    std::string Out() const { return Read(out_); }

    // Waits (polling every 10 ms, at most `polls` times) until `ready` holds for the output.
    bool WaitForOutput(const std::function<bool(const std::string&)>& ready, int polls = 3000) const {
        // The default of 3000 polls gives up after about 30 seconds. The predicate gets the whole
        // output so far, not just what is new.
        for (int i = 0; i < polls; ++i) {
            if (ready(Out())) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Giving up does not stop the child; the destructor or a later Wait deals with it.
        return false;
    }

    // Waits for the end, at most `polls` times 10 ms.
    Outcome Wait(int polls = 3000) {
        Outcome outcome;
        // WNOHANG makes waitpid return 0 while the child runs, so the loop can give up, after
        // about 30 seconds by default. The outcome then keeps its initial false and -1.
        for (int i = 0; i < polls && !done_; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // A process can be reaped only once, so this flag keeps the destructor from
                // signalling a pid that has been given back.
                done_ = true;
                outcome.exited = WIFEXITED(status);
                outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // The files are read after the loop, so they are complete for a child that has ended;
        // after a timeout they hold what was written so far.
        outcome.out = Read(out_);
        outcome.err = Read(err_);
        return outcome;
    }

private:
    // A file that cannot be opened reads as an empty string, so polling may begin before there is
    // any output.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string out_;
    std::string err_;
    pid_t pid_ = -1;
    bool done_ = false;
};

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("QUILLORY_DATA_DIR");
        // The test's name makes the folder its own, so tests running side by side do not touch
        // each other's files or data folder lock.
        folder_ = fs::path(root != nullptr ? root : fs::temp_directory_path().string()) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing the folder first keeps saved data and output of an earlier run from deciding
        // the result. Creating the inner folder also creates the outer one.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
    }
    std::string Folder() const { return folder_.string(); }
    std::string Data() const { return (folder_ / "data").string(); }

    // For runs that end by themselves. A run that outlasts the wait is killed when the local Child
    // goes out of scope. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    Outcome Run(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        Child child(Folder(), std::move(arguments), std::move(environment));
        EXPECT_TRUE(child.Started());
        return child.Wait();
    }

    fs::path folder_;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(MainTest, ASecondGameOnTheSameDataFolderIsRefused) {
    Child first(Folder(), {"--headless", "--seconds", "60", "--data-dir", Data()});
    // The second game starts only after the first has reported its data folder; started together,
    // either of them could get the folder.
    ASSERT_TRUE(first.WaitForOutput([](const std::string& out) { return Has(out, "Data folder:"); }));
    {
        // The second child writes its output into the data folder, because in the shared folder
        // O_TRUNC would empty the files the first one is still using.
        Child second((folder_ / "data").string(), {"--headless", "--frames", "1", "--data-dir", Data()});
        Outcome outcome = second.Wait();
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.status, 3);
        EXPECT_TRUE(Has(outcome.err, "another instance of the game is using it")) << outcome.err;
        EXPECT_FALSE(Has(outcome.out, "Ran ")) << outcome.out;
    }
    // SIGKILL gives the first game no chance to clean up, and the Wait after it makes sure the
    // process is gone before the third one starts.
    first.Signal(SIGKILL);
    first.Wait();
    // A crash releases the folder.
    Outcome after = Run({"--headless", "--frames", "1", "--data-dir", Data()});
    EXPECT_TRUE(after.exited && after.status == 0) << after.err;
}

TEST_F(MainTest, SignalsEndAHeadlessRunAsAQuit) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The rounds share one data folder, which works because the previous child has been waited
        // for before the next one starts.
        Child child(Folder(), {"--headless", "--seconds", "60", "--data-dir", Data()});
        ASSERT_TRUE(child.WaitForOutput([](const std::string& out) { return Has(out, "Data folder:"); }));
        child.Signal(signal);
        Outcome outcome = child.Wait();
        // A signal left to its default action would end the process with exited false, so this
        // shows that the game caught it and returned from main.
        ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_TRUE(Has(outcome.out, "Quitting on SIG")) << outcome.out;
        EXPECT_TRUE(Has(outcome.out, "Ran ")) << outcome.out;
    }
}

// SDL's stand-in video drivers would open a window nobody sees and run until closed.
TEST_F(MainTest, WithoutADisplayTheRunIsHeadlessAndEndsByItself) {
    for (const char* driver : {"", "offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        std::vector<std::string> environment;
        if (*driver != '\0') {
            environment.push_back(std::string("SDL_VIDEODRIVER=") + driver);
        }
        // No --headless is passed, and Child removed the display variables, so the child has to
        // find out by itself that there is no display.
        Outcome outcome = Run({"--data-dir", Data(), "--seconds", "0.2"}, environment);
        ASSERT_TRUE(outcome.exited) << "signal " << outcome.status << "\n" << outcome.err;
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_TRUE(Has(outcome.out, "No display: running headless")) << outcome.out;
    }
    // Without a length a headless run takes its default of a few seconds.
    Outcome outcome = Run({"--data-dir", Data()}, {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    EXPECT_TRUE(Has(outcome.out, " s (target ")) << outcome.out;
}

TEST_F(MainTest, OptionsAreCheckedBeforeTheRunStarts) {
    Outcome help = Run({"--help"});
    EXPECT_TRUE(help.exited && help.status == 0);
    for (const char* option :
         {"--headless", "--seconds", "--frames", "--screenshot", "--data-dir", "--debug-options", "--debug"}) {
        EXPECT_TRUE(Has(help.out, std::string("  ") + option)) << option;
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Several of the number cases are forms the C library's parsers would accept: strtol with base
    // 0 reads 0x10 as 16, strtod reads 1e3 as 1000, and both skip a leading blank. The error needs
    // to be only a part of what the child prints to stderr.
    const std::vector<Case> refused = {
        {{"--frames", "0x10"}, "Invalid value '0x10' for '--frames'"},
        {{"--seconds", "1e3"}, "Invalid value '1e3' for '--seconds'"},
        {{"--seconds", " 5"}, "Invalid value ' 5' for '--seconds'"},
        {{"--seconds", "-1"}, "Invalid value '-1' for '--seconds'"},
        {{"--frames", "2.5"}, "expected a whole number"},
        {{"--screenshot", "/no/such/folder/shot.png"},
         "Failed to use screenshot path '/no/such/folder/shot.png': "
         "the folder '/no/such/folder' does not exist"},
        {{"--screenshot", "/tmp"}, "Failed to use screenshot path '/tmp': it is a folder"},
        {{"--bogus"}, "Unknown option '--bogus'"},
        {{"--debug", "LoadLevel"}, "The option '--debug' needs '--debug-options'"},
        {{"--debug-options", "--debug"}, "Missing value after '--debug'"},
        {{"--debug-options", "--debug", "LoadLevl"},
         "Failed to use '--debug LoadLevl': Unknown debug option 'LoadLevl'"},
        {{"--debug-options", "--debug", "LevelNumber=two"},
         "Invalid value 'two' for the debug option 'LevelNumber': expected a whole number"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.error);
        Outcome outcome = Run(c.arguments);
        // Status 2 stands for refused options, apart from the 3 of a data folder in use.
        EXPECT_TRUE(outcome.exited && outcome.status == 2);
        EXPECT_TRUE(Has(outcome.err, c.error)) << outcome.err;
        EXPECT_FALSE(Has(outcome.out, "Ran ")) << outcome.out;
    }
}

// The commands run in their order once the mandatory start-up load is done; the second level is
// loaded and started.
TEST_F(MainTest, DebugCommandsRunAfterTheStartUp) {
    // The four seconds have to cover the start-up load and both commands, as the log is read only
    // after the run has ended.
    Outcome outcome = Run({"--headless", "--seconds", "4", "--data-dir", Data(), "--debug-options", "--debug",
                           "LevelNumber=2", "--debug", "LoadLevel"});
    ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    // Joining puts all of stderr behind stdout, so comparing positions below tells the order in
    // time only for lines written to the same stream.
    const std::string log = outcome.out + outcome.err;
    const std::size_t mandatory = log.find("[Initialization] Mandatory load completed");
    const std::size_t number = log.find("[DBG] Ran '--debug LevelNumber=2'");
    const std::size_t load = log.find("[DBG] Ran '--debug LoadLevel'");
    // These checks must come before the comparisons: npos is the largest size_t, so a missing
    // LoadLevel line would pass as coming last.
    ASSERT_NE(mandatory, std::string::npos) << log;
    ASSERT_NE(number, std::string::npos) << log;
    ASSERT_NE(load, std::string::npos) << log;
    EXPECT_LT(mandatory, number);
    EXPECT_LT(number, load);
    EXPECT_TRUE(Has(log, "[DBG] Loading level 2 of the Regular line")) << log;
    for (const char* failure : {"[DBG] Failed to load the level", "Failed to load level 'Level_1'",
                                "Failed to start level 'Level_1'"}) {
        EXPECT_FALSE(Has(log, failure)) << log;
    }
}

TEST_F(MainTest, ARelativeDataFolderIsMadeAbsolute) {
    // The working directory belongs to the whole test process and is inherited at the spawn, so it
    // is changed just around the constructor and put back before the wait.
    fs::path saved = fs::current_path();
    fs::current_path(folder_);
    Child child(Folder(), {"--headless", "--frames", "2", "--data-dir", "./data/../data"});
    fs::current_path(saved);
    Outcome outcome = child.Wait();
    EXPECT_TRUE(outcome.exited && outcome.status == 0) << outcome.err;
    // The line break in the expected text ties the match to the end of the line, so a path printed
    // as "data/../data" would fail.
    EXPECT_TRUE(Has(outcome.out, "Data folder: " + Data() + "\n")) << outcome.out;
}

}  // namespace
