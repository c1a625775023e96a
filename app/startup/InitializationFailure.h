// A mandatory start-up step that failed: which one and why. Start-up cannot finish after it, so
// the loading screen shows it and offers to start again.
#pragma once

#include <string>

namespace app {

struct InitializationFailure {
    std::string StepName;
    std::string Message;

    bool operator==(const InitializationFailure&) const = default;
};

}  // namespace app
