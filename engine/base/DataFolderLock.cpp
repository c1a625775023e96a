#include "engine/base/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/Directory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"

namespace engine {

namespace {

// The folders locked in this process. The advisory lock keeps other processes out; this keeps the
// rule inside the process too where locks are not enforced (the browser's file system).
struct LockedFolders {
    std::mutex mutex;
    std::set<std::string> paths;
};

// Never destroyed: a lock held in a static object may be released after other statics are gone.
LockedFolders& Locked() {
    static auto* locked = new LockedFolders;
    return *locked;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) : folder_(folder) {
    const std::string path = folder + "/" + FileName;
    FileDescriptor file(path, O_RDWR | O_CREAT, "lock the data folder at");
    {
        std::lock_guard lock(Locked().mutex);
        if (Locked().paths.contains(path)) {
            throw IOException(fmt::format(
                "Failed to lock the data folder '{}': another instance of the game is using it", folder));
        }
    }
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            throw IOException(fmt::format(
                "Failed to lock the data folder '{}': another instance of the game is using it", folder));
        }
        FileDescriptor::Fail("lock the data folder at", path, error);
    }
    {
        std::lock_guard lock(Locked().mutex);
        Locked().paths.insert(path);
    }
    file_ = std::move(file);
    held_ = path;
    Directory::DeleteLeftovers(folder, File::IsTemporaryName);
}

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      held_(std::exchange(other.held_, {})) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        folder_ = std::move(other.folder_);
        file_ = std::move(other.file_);
        held_ = std::exchange(other.held_, {});
    }
    return *this;
}

void DataFolderLock::Release() noexcept {
    if (!held_.empty()) {
        std::lock_guard lock(Locked().mutex);
        Locked().paths.erase(held_);
        held_.clear();
    }
}

}  // namespace engine
