/*
 * Checks what reaches the log, using LogCapture to collect entries by type. One test covers how
 * exceptions are worded, the other that debug entries are recorded without being printed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

TEST(Log, AnErrorIsLoggedOnceWithItsType) {
    struct Case {
        std::string expected;
        std::function<void()> raise;
    };
    // Types from std keep their namespace while IOException appears without one. The
    // std::bad_alloc row expects the type alone, with no message after it.
    const std::vector<Case> cases = {
        {"std::bad_alloc", [] { throw std::bad_alloc(); }},
        {"std::runtime_error: boom", [] { throw std::runtime_error("boom"); }},
        {"IOException: Failed to read 'x': gone", [] { throw IOException("Failed to read 'x': gone"); }},
    };
    for (const auto& c : cases) {
        // A new capture for each case lets the comparison demand exactly one entry.
        LogCapture log;
        try {
            c.raise();
        } catch (const std::exception& error) {
            // The static type here is std::exception, so the logged name must come from the
            // object's runtime type.
            Log::Exception(error);
        }
        EXPECT_EQ(log.Messages(LogType::Exception), std::vector<std::string>{c.expected});
    }
}

TEST(Log, DebugEntriesReachSinksButNotTheConsole) {
    LogCapture log(false);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log::Debug("library chatter");
    EXPECT_EQ(::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log.Messages(LogType::Debug), std::vector<std::string>{"library chatter"});
}

}  // namespace
}  // namespace engine
