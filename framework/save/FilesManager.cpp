/*
 * Maps save names to paths in the persistent data folder and clears that folder of saves. Both
 * methods build on `SaveExtension`, so the deletion pattern matches the paths handed out.
 */
#include "framework/save/FilesManager.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Directory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"

namespace framework {

FilesManager::FilesManager(std::shared_ptr<IFileStreamProvider> fileStreamProvider)
    : fileStreamProvider_(std::move(fileStreamProvider)) {}

void FilesManager::DeleteAllFiles() {
    fileStreamProvider_->Dispose();
    std::string pattern = std::string("*") + SaveExtension;
    for (const auto& path : engine::Directory::GetFiles(engine::DataPaths::PersistentDataPath(), pattern)) {
        engine::File::Delete(path);
    }
}

std::string FilesManager::GetFilePathFor(const std::string& fileName) {
    // Both slash kinds are refused whatever the platform, and ".." anywhere in the name, so "a..b"
    // fails too. An empty name passes and gives a file called just ".save".
    if (fileName.find_first_of("/\\") != std::string::npos || fileName.find("..") != std::string::npos) {
        throw engine::ArgumentException("Failed to find the save file for '" + fileName +
                                            "': a save name holds no path separator or \"..\"",
                                        "fileName");
    }
    return engine::DataPaths::PersistentDataPath() + "/" + fileName + SaveExtension;
}

}  // namespace framework
