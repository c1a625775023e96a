// The game's save-system installer on the application scope: the framework's save system with
// the game's auto-save settings (started at once, every 60 seconds, no log line per save).
#pragma once

#include "framework/save/SaveSystemInstaller.h"

namespace app {

class ProjectSaveSystemInstaller : public framework::SaveSystemInstaller {
public:
    ENGINE_TYPE_NAME(ProjectSaveSystemInstaller)
    ProjectSaveSystemInstaller();
};

}  // namespace app
