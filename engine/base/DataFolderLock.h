// One game per data folder. While this object lives the process holds an advisory lock on
// "quillory.lock" in the folder; a second game started on the same folder is refused instead of
// racing the first for its saves. The system drops the lock when the process ends, a crash
// included, so a lock file left behind never blocks a later start.
//
// Holding the lock, the game is the folder's only writer, so taking it also removes the temporary
// files that an earlier run, killed while writing, left there.
#pragma once

#include <string>

#include "engine/base/FileDescriptor.h"

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FileName = "quillory.lock";

    // Throws `IOException` when another process holds the folder or the lock cannot be taken.
    explicit DataFolderLock(const std::string& folder);
    DataFolderLock(DataFolderLock&&) noexcept = default;
    DataFolderLock& operator=(DataFolderLock&&) noexcept = default;

    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    FileDescriptor file_;
};

}  // namespace engine
