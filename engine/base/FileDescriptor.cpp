/*
 * Runs the POSIX file calls and turns their failures into exceptions through Fail; the destructor
 * and the move assignment drop a close error instead. A non-negative fd_ means this object still
 * owes one close. Moves pass the number on and leave -1 behind, so the emptied object's destructor
 * and Close do nothing. ReadToEnd is built on ReadSome and takes a short count as the end of the
 * file.
 */
#include "engine/base/FileDescriptor.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/base/Exceptions.h"

namespace engine {

void FileDescriptor::Fail(std::string_view operation, const std::string& path, int error) {
    throw IOException(
        fmt::format("Failed to {} '{}': {}", operation, path, std::system_category().message(error)));
}

FileDescriptor::FileDescriptor(const std::string& path, int flags, std::string_view operation) : path_(path) {
    do {
        // O_CLOEXEC keeps the descriptor out of programs started with exec. The mode 0666 matters
        // only when the flags create the file, and the umask trims it: 022 leaves 0644.
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        Fail(operation, path, errno);
    }
}

FileDescriptor FileDescriptor::Adopt(int fd, std::string path) {
    FileDescriptor file;
    file.fd_ = fd;
    file.path_ = std::move(path);
    return file;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // Overwriting an open fd_ would leak it.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void FileDescriptor::WriteAll(std::span<const std::uint8_t> bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("write", path_, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::size_t FileDescriptor::ReadSome(std::span<std::uint8_t> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t n = ::read(fd_, buffer.data() + done, buffer.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("read", path_, errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::vector<std::uint8_t> FileDescriptor::ReadToEnd() const {
    struct stat info {};
    std::vector<std::uint8_t> bytes;
    // The size only sets the capacity, so a file that grows or reports 0 is still read to its end.
    if (::fstat(fd_, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t chunk[64 * 1024];
    while (true) {
        std::size_t n = ReadSome(chunk);
        bytes.insert(bytes.end(), chunk, chunk + n);
        // A file of exactly 65536 bytes fills the first chunk, so a second pass is needed to get 0
        // and stop.
        if (n < sizeof chunk) {
            return bytes;
        }
    }
}

void FileDescriptor::Sync() const {
    if (::fsync(fd_) != 0) {
        Fail("flush", path_, errno);
    }
}

void FileDescriptor::Close() {
    if (fd_ < 0) {
        return;
    }
    // Cleared before the close, so that when Fail throws, the destructor does not close a number
    // that may already belong to another file.
    int fd = std::exchange(fd_, -1);
    // After close(2) the descriptor is gone even when it reports an error, so it is never retried.
    if (::close(fd) != 0 && errno != EINTR) {
        Fail("close", path_, errno);
    }
}

}  // namespace engine
