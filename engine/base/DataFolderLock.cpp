#include "engine/base/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>

#include <cerrno>

#include "engine/base/Directory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::string& folder) : folder_(folder) {
    const std::string path = folder + "/" + FileName;
    FileDescriptor file(path, O_RDWR | O_CREAT, "lock the data folder at");
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            throw IOException(fmt::format(
                "Failed to lock the data folder '{}': another instance of the game is using it", folder));
        }
        FileDescriptor::Fail("lock the data folder at", path, error);
    }
    file_ = std::move(file);
    Directory::DeleteLeftovers(folder, File::IsTemporaryName);
}

}  // namespace engine
