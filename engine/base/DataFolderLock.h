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
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;

    const std::string& Folder() const { return folder_; }

private:
    void Release() noexcept;

    std::string folder_;
    FileDescriptor file_;
    std::string held_;  // the lock file's path while this object holds it
};

}  // namespace engine
