// The call journal of a local SDK stand-in: every call is one JSON line appended to
// "standins/<sdk>.jsonl" in the persistent data folder, flushed as it is written, so a play tester
// (or a test) can see what the game asked of the SDK. The lines of this run are also kept in memory.
// Nothing here leaves the machine, and no line carries a device id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class StandinRecorder {
public:
    explicit StandinRecorder(std::string sdk);

    // Appends {"call": call, ...fields}. A file that cannot be written is logged once per recorder;
    // the line is still kept.
    void Record(std::string_view call, nlohmann::json fields = nlohmann::json::object());
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string FilePath() const;
    void ClearForTests() { lines_.clear(); }

private:
    std::string sdk_;
    std::vector<std::string> lines_;
    bool reportedFailure_ = false;
};

}  // namespace engine
