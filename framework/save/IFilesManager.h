// Where save files live: one file per save name, "<name>.save" in the persistent data folder.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "framework/save/RecordName.h"

namespace framework {

class IFilesManager {
    ENGINE_TYPE_NAME(IFilesManager)
    virtual ~IFilesManager() = default;
    // Closes the open save files, then deletes every "*.save" file of the data folder itself.
    virtual void DeleteAllFiles() = 0;
    // Throws `engine::ArgumentException` for a name holding a path separator or "..".
    virtual std::string GetFilePathFor(const std::string& fileName) = 0;
    // The file named after the type's simple class name.
    template <class T>
    std::string GetFilePathFor() {
        return GetFilePathFor(RecordName<T>());
    }
};

}  // namespace framework
