// Counts the page's runs in a preference: reads the count (the data folder must already hold the
// last run's files), writes it plus one, and reports the new count to the page as
// Module.quilloryRuns once the write has been handed to the browser's storage.
#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"

namespace {

EM_JS(void, ReportRuns, (int runs), { Module['quilloryRuns'] = runs; });

}  // namespace

int main() {
    int runs = engine::PlayerPrefs::GetInt("web.check.runs", 0) + 1;
    engine::PlayerPrefs::SetInt("web.check.runs", runs);
    if (!engine::PlayerPrefs::Save()) {
        engine::Log::Error("Failed to save the run count");
        return 1;
    }
    ReportRuns(runs);
    return 0;
}
