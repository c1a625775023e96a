/*
 * Turns each call into one JSON line, keeps it in memory, then appends it to a file opened and
 * closed for that line alone.
 */
#include "engine/sdk/standin/StandinRecorder.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/base/DataPaths.h"
#include "engine/base/Directory.h"
#include "engine/base/Log.h"

namespace engine {

StandinRecorder::StandinRecorder(std::string sdk) : sdk_(std::move(sdk)) {}

std::string StandinRecorder::FilePath() const {
    return DataPaths::PersistentDataPath() + "/standins/" + sdk_ + ".jsonl";
}

void StandinRecorder::Record(std::string_view call, nlohmann::json fields) {
    nlohmann::json line = nlohmann::json::object();
    line["call"] = call;
    if (fields.is_object()) {
        // A field named "call" in the caller's object replaces the value set above.
        line.update(fields);
    }
    std::string text = line.dump();
    lines_.push_back(text);
    const std::string path = FilePath();
    bool written = false;
    try {
        Directory::CreateDirectory(DataPaths::PersistentDataPath() + "/standins");
        if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
            text += '\n';
            written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
            // The flush and the close stand left of && so that both run even after a short write;
            // otherwise the file handle would stay open.
            written = std::fflush(file) == 0 && written;
            written = std::fclose(file) == 0 && written;
        }
    } catch (const std::exception&) {
        written = false;
    }
    if (!written && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Error(fmt::format("Failed to record stand-in call '{}': cannot write '{}'", call, path));
    }
}

}  // namespace engine
