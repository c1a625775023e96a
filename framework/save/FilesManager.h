// The save files of the persistent data folder. Save names come from code and records, but a name
// is never allowed to reach outside the folder.
#pragma once

#include <memory>

#include "engine/di/Inject.h"
#include "framework/save/IFileStreamProvider.h"
#include "framework/save/IFilesManager.h"

namespace framework {

class FilesManager : public IFilesManager {
public:
    ENGINE_TYPE_NAME(FilesManager)
    static constexpr const char* SaveExtension = ".save";

    using Inject = engine::Inject<IFileStreamProvider>;
    explicit FilesManager(std::shared_ptr<IFileStreamProvider> fileStreamProvider);

    // The provider is disposed first so no save file is held open; an error deleting one file
    // stops the deletion and leaves the rest.
    void DeleteAllFiles() override;
    std::string GetFilePathFor(const std::string& fileName) override;
    using IFilesManager::GetFilePathFor;

private:
    std::shared_ptr<IFileStreamProvider> fileStreamProvider_;
};

}  // namespace framework
