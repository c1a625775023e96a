// Registers the whole save system in the application scope: the auto-saver on its own "AutoSave"
// object (kept across scene loads), the files manager, the progress and save-load managers, the
// binary serializer and the binary stream provider (disposed with the scope, which closes every
// save file). The game's installer derives from it.
#pragma once

#include <memory>

#include "framework/di/ComponentInstaller.h"
#include "framework/save/AutoSaveOptions.h"

namespace framework {

class SaveSystemInstaller : public ComponentInstaller {
public:
    ENGINE_TYPE_NAME(SaveSystemInstaller)
    SaveSystemInstaller() = default;

    void Configure(engine::ContainerBuilder& builder) override;

    // Authored; registered as the instance the auto-saver is injected with.
    std::shared_ptr<AutoSaveOptions> autoSaveOptions = std::make_shared<AutoSaveOptions>();
};

}  // namespace framework
