// The web build's fatal handlers: none. The page has no signals to catch and an uncaught
// exception ends in the runtime's own abort, so only logged errors reach the crash record.
#include "engine/sdk/crash/FatalHandlers.h"

namespace engine {

FatalHandlers PlatformFatalHandlers() {
    return {};
}

}  // namespace engine
