// The engine's log. Callers write the area prefix themselves ("[IdSystem] ..."); the log adds
// nothing to the text. Entries go to every sink; the console sink is installed by default and a
// `LogCapture` lets a test read what was logged (and keep the console quiet). Debug entries (what
// outside libraries chatter about) reach the sinks but not the console.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error, Exception, Debug };

struct LogEntry {
    LogType type = LogType::Info;
    std::string message;
    // Name of the object the entry is about, empty when none was given.
    std::string context;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    static void Debug(std::string_view message, std::string_view context = {});
    static void Info(std::string_view message, std::string_view context = {});
    static void Warning(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    // Logs an error object the way an unhandled error is reported: "<Type>: <message>", the
    // type being the error's own name ("IOException", "std::bad_alloc"); a message that only
    // repeats the type is not written twice.
    static void Exception(const std::exception& error, std::string_view context = {});
    static void Write(LogEntry entry);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
};

// Records every entry while alive. With `quiet` the console stays silent meanwhile.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages(LogType type) const;
    bool Contains(LogType type, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::SinkId sink_;
    bool restoreConsole_;
};

}  // namespace engine
