// The web build's fatal handlers: none. The page has no signals to catch and an uncaught
// exception ends in the runtime's own abort, so only logged errors reach the crash record.
#include "engine/sdk/crash/CrashReporterSdk.h"

namespace engine::crashhandlers {

void Install(const std::string&, const std::string&) {}
void Uninstall() {}

}  // namespace engine::crashhandlers
