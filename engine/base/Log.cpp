/*
 * Sends each log entry to the console, if enabled, and then to the sinks in the order they were
 * added. The level methods and Exception only build a LogEntry; Write does the delivery. The sink
 * list, the next id and the console switch live in one state shared by the whole process.
 * LogCapture works by adding a sink to it and putting the console switch back when it ends.
 */
#include "engine/base/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

struct SinkSlot {
    Log::SinkId id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkSlot> sinks;
    Log::SinkId nextId = 1;
    bool console = true;
};

// Built on first use, so code that logs while other statics are being constructed finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

void WriteConsole(const LogEntry& entry) {
    if (entry.type == LogType::Debug) {
        return;
    }
    FILE* out = entry.type == LogType::Info ? stdout : stderr;
    const char* label = "";
    switch (entry.type) {
        case LogType::Info:
            break;
        case LogType::Warning:
            label = "Warning: ";
            break;
        case LogType::Error:
            label = "Error: ";
            break;
        case LogType::Exception:
            label = "Exception: ";
            break;
        case LogType::Debug:
            break;
    }
    if (entry.context.empty()) {
        std::fprintf(out, "%s%s\n", label, entry.message.c_str());
    } else {
        std::fprintf(out, "%s%s (%s)\n", label, entry.message.c_str(), entry.context.c_str());
    }
    std::fflush(out);
}

}  // namespace

void Log::Debug(std::string_view message, std::string_view context) {
    Write({LogType::Debug, std::string(message), std::string(context)});
}

void Log::Info(std::string_view message, std::string_view context) {
    Write({LogType::Info, std::string(message), std::string(context)});
}
void Log::Warning(std::string_view message, std::string_view context) {
    Write({LogType::Warning, std::string(message), std::string(context)});
}
void Log::Error(std::string_view message, std::string_view context) {
    Write({LogType::Error, std::string(message), std::string(context)});
}

void Log::Exception(const std::exception& error, std::string_view context) {
    std::string text;
    // The engine:: is needed: inside Log the bare name means this member function.
    if (auto* known = dynamic_cast<const engine::Exception*>(&error)) {
        text = std::string(known->TypeName()) + ": " + known->Message();
    } else {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
        text = status == 0 && demangled != nullptr ? demangled : typeid(error).name();
        // __cxa_demangle allocates with malloc, so the buffer must be freed here; text already
        // holds a copy, and free accepts null.
        std::free(demangled);
        if (text != error.what()) {
            text += std::string(": ") + error.what();
        }
    }
    Write({LogType::Exception, std::move(text), std::string(context)});
}

void Log::Write(LogEntry entry) {
    LogState& state = State();
    if (state.console) {
        WriteConsole(entry);
    }
    // A sink may add or remove sinks while it runs; walk a copy.
    auto sinks = state.sinks;
    // A sink removed during this walk still gets the entry, and one added gets only later ones.
    for (auto& slot : sinks) {
        slot.sink(entry);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids count up and are not handed out again, so removing a sink twice cannot take out a newer
    // one.
    SinkId id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::IsConsoleEnabled() {
    return State().console;
}

LogCapture::LogCapture(bool quiet) : restoreConsole_(Log::IsConsoleEnabled()) {
    // The sink holds a pointer to this object, so the object must not be copied and the destructor
    // has to remove the sink.
    sink_ = Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); });
    if (quiet) {
        Log::SetConsoleEnabled(false);
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    // Puts back the saved setting instead of switching the console on, so an inner capture leaves
    // an outer quiet one silent.
    Log::SetConsoleEnabled(restoreConsole_);
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (const auto& entry : entries_) {
        if (entry.type == type) {
            out.push_back(entry.message);
        }
    }
    return out;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
    for (const auto& entry : entries_) {
        if (entry.type == type && entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
