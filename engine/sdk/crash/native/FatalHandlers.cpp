// Desktop fatal handlers of the crash reporter's stand-in. An uncaught exception reaches the
// terminate handler, which records its type and message and aborts. A fatal signal writes a line
// prepared beforehand (the file is already open, the user id already escaped), with the time and
// the raw return addresses formatted by hand, using only async-signal-safe calls; then the signal
// is raised again with its default action, so the process still dies of it.
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/sdk/crash/FatalHandlers.h"

namespace engine {

namespace {

// The position in this list is also the index into `g_previous`, so both loops must walk it in the
// same order.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kPrefixSize = 512;

int g_fd = -1;
char g_userPart[kPrefixSize];  // `","userId":"<id>","kind":"signal","message":"`
std::atomic<bool> g_installed{false};
// Claimed by whichever handler records first. OnTerminate ends in abort, which raises SIGABRT;
// without this flag one uncaught exception would leave two records.
std::atomic<bool> g_recorded{false};
std::terminate_handler g_previousTerminate = nullptr;
CrashRecordFunction g_record = nullptr;
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
// A separate stack for the signal handler, so it can run even when the fault is an exhausted
// normal stack. It also has to hold the 4096-byte Line and the frame array.
alignas(16) char g_altStack[64 * 1024];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

// A small fixed buffer writer; no allocation.
struct Line {
    // Not null-terminated; `size` carries the length. Writers stop at 4094 bytes and drop the
    // rest. A full record stays well below that: 48 frames of at most 21 characters come to about
    // 1000, and the user part adds at most 511.
    char text[4096];
    std::size_t size = 0;
    void Add(const char* part) {
        while (*part != '\0' && size < sizeof text - 2) {
            text[size++] = *part++;
        }
    }
    // Digits are produced lowest first, so they are written out backwards after the zero padding:
    // value 7 with width 2 gives "07". The do-while makes 0 yield one digit.
    void Digits(std::uint64_t value, int width) {
        char buffer[24];
        int count = 0;
        do {
            buffer[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && count < 24);
        for (int pad = count; pad < width; ++pad) {
            Add("0");
        }
        while (count > 0 && size < sizeof text - 2) {
            text[size++] = buffer[--count];
        }
    }
    // Also built backwards, without padding: 31 is stored as 'f', '1' and written as "0x1f".
    void Hex(std::uintptr_t value) {
        Add("0x");
        char buffer[20];
        int count = 0;
        do {
            buffer[count++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value != 0 && count < 20);
        while (count > 0 && size < sizeof text - 2) {
            text[size++] = buffer[--count];
        }
    }
};

// UTC date and time from epoch seconds, by the civil-from-days calculation.
void AddUtcTime(Line& line) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t seconds = now.tv_sec;
    std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    // Moves day 0 from 1970-01-01 to 0000-03-01. Years then start in March, so a leap day falls at
    // the end of a year and does not shift the months before it.
    days += 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // An era is 400 years, or 146097 days. For 1970-01-01, day 719468 gives era 4, dayOfEra
    // 135080, yearOfEra 369 and dayOfYear 306.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March. Day 306 gives index 10, so January, day 1; January and February belong to
    // the next civil year, so 369 + 1600 + 1 = 1970.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    line.Digits(static_cast<std::uint64_t>(year), 4);
    line.Add("-");
    line.Digits(static_cast<std::uint64_t>(month), 2);
    line.Add("-");
    line.Digits(static_cast<std::uint64_t>(day), 2);
    line.Add("T");
    line.Digits(static_cast<std::uint64_t>(rest / 3600), 2);
    line.Add(":");
    line.Digits(static_cast<std::uint64_t>(rest / 60 % 60), 2);
    line.Add(":");
    line.Digits(static_cast<std::uint64_t>(rest % 60), 2);
    line.Add("Z");
}

// Writes at most one record, and none if the file could not be opened. The signal is raised again
// in either case, so the process does not carry on after a fault.
void OnSignal(int signal) {
    if (!g_recorded.exchange(true) && g_fd >= 0) {
        Line line;
        line.Add("{\"time\":\"");
        AddUtcTime(line);
        // This piece closes the time string and ends inside the open message string, which the
        // signal name then fills.
        line.Add(g_userPart);
        line.Add(SignalName(signal));
        line.Add("\",\"backtrace\":[");
        void* frames[48];
        const int count = backtrace(frames, 48);
        for (int i = 0; i < count; ++i) {
            line.Add(i == 0 ? "\"" : ",\"");
            line.Hex(reinterpret_cast<std::uintptr_t>(frames[i]));
            line.Add("\"");
        }
        line.Add("]}\n");
        ssize_t ignored = write(g_fd, line.text, line.size);
        (void)ignored;
    }
    // SA_RESETHAND has put the default action back.
    raise(signal);
}

// Also reached without an exception, for instance when a joinable std::thread is destroyed; the
// initial message covers that. The engine's own exception type is tried first because it supplies
// a type name as well.
void OnTerminate() {
    std::string message = "terminate called without an active exception";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const engine::Exception& error) {
            message = std::string(error.TypeName()) + ": " + error.Message();
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
            message = "unknown exception";
        }
    }
    // The exchange stands last so that the flag is claimed only when a record will really be
    // written.
    if (g_installed && g_record != nullptr && !g_recorded.exchange(true)) {
        g_record("uncaught_exception", message);
    }
    std::abort();
}

// The first call sets everything up. While installed, a further call only replaces the record
// function and the prepared user part; the open file and its path stay as they were.
void Install(const std::string& path, const std::string& userId, CrashRecordFunction record) {
    g_record = record;
    // The dump brings its own quotes, which is why none are added around it below: the id u1
    // becomes "u1", and a quote inside an id is escaped.
    const std::string escaped =
        nlohmann::json(userId).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string part = "\",\"userId\":" + escaped + ",\"kind\":\"signal\",\"message\":\"";
    std::strncpy(g_userPart, part.c_str(), sizeof g_userPart - 1);
    g_userPart[sizeof g_userPart - 1] = '\0';
    if (g_installed) {
        return;
    }
    // Append mode matters because the terminate path writes to the same file through its own
    // handle; each write lands at the current end.
    g_fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // The first backtrace may load the unwinder, which is not safe inside a handler.
    void* warm[2];
    backtrace(warm, 2);
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        sigaction(kSignals[i], &action, &g_previous[i]);
    }
    g_previousTerminate = std::set_terminate(&OnTerminate);
    // Cleared so that a fresh installation after Uninstall can record again.
    g_recorded = false;
    g_installed = true;
}

void Uninstall() {
    if (!g_installed) {
        return;
    }
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        // The earlier actions go back before the file is closed, so a later signal no longer comes
        // to OnSignal.
        sigaction(kSignals[i], &g_previous[i], nullptr);
    }
    std::set_terminate(g_previousTerminate);
    if (g_fd >= 0) {
        close(g_fd);
        g_fd = -1;
    }
    g_installed = false;
}

}  // namespace

FatalHandlers PlatformFatalHandlers() {
    return {&Install, &Uninstall};
}

}  // namespace engine
