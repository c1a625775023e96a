/*
 * Sets the inherited auto-save options in the constructor, so they hold as soon as the installer
 * exists.
 */
#include "app/save/ProjectSaveSystemInstaller.h"

namespace app {

ProjectSaveSystemInstaller::ProjectSaveSystemInstaller() {
    autoSaveOptions->autoStart = true;
    autoSaveOptions->saveIntervalSeconds = 60;
    autoSaveOptions->enableLog = false;
}

}  // namespace app
