/*
 * Desktop host: reports no browser and needs no file commit step.
 */
#include "engine/base/Host.h"

namespace engine::Host {

bool InBrowser() {
    return false;
}

void CommitPersistentFiles() {}

}  // namespace engine::Host
