#include "engine/base/FileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// The files this process's open streams hold. The advisory lock keeps one writer per file across
// processes; this keeps it inside the process too where locks are not enforced (the browser's
// in-memory file system).
struct HeldFiles {
    std::mutex mutex;
    std::set<std::pair<std::uint64_t, std::uint64_t>> keys;
};

// Never destroyed: a stream in a static object may close after other statics are gone.
HeldFiles& Held() {
    static auto* held = new HeldFiles;
    return *held;
}

int OpenFlags(FileMode mode) {
    switch (mode) {
        case FileMode::Open:
            return O_RDWR;
        case FileMode::OpenOrCreate:
            return O_RDWR | O_CREAT;
        case FileMode::Create:
            return O_RDWR | O_CREAT | O_TRUNC;
    }
    return O_RDWR;
}

}  // namespace

FileStream::FileStream(const std::string& path, FileMode mode) : path_(path) {
    // Truncation waits until the lock is held, so a refused open leaves the other stream's data alone.
    FileDescriptor file(path, OpenFlags(mode) & ~O_TRUNC, "open");
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        FileDescriptor::Fail("open", path, errno);
    }
    std::pair<std::uint64_t, std::uint64_t> key{static_cast<std::uint64_t>(info.st_dev),
                                                static_cast<std::uint64_t>(info.st_ino)};
    {
        std::lock_guard lock(Held().mutex);
        if (!Held().keys.insert(key).second) {
            throw IOException("Failed to open '" + path + "': the file is in use by another stream");
        }
    }
    auto release = [&key] {
        std::lock_guard lock(Held().mutex);
        Held().keys.erase(key);
    };
    // An advisory lock stands in for share modes: one writing stream per file at a time.
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        release();
        if (error == EWOULDBLOCK) {
            throw IOException("Failed to open '" + path + "': the file is in use by another stream");
        }
        FileDescriptor::Fail("open", path, error);
    }
    if (mode == FileMode::Create && ::ftruncate(file.Get(), 0) != 0) {
        int error = errno;
        release();
        FileDescriptor::Fail("truncate", path, error);
    }
    held_ = key;
    file_ = std::move(file);
}

FileStream::~FileStream() {
    try {
        Close();
    } catch (const Exception&) {
        // A destructor cannot report; callers that care call Close themselves.
    }
}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    if (this != &other) {
        try {
            Close();
        } catch (const Exception&) {
            // As in the destructor: the old file is let go either way.
        }
        path_ = std::move(other.path_);
        file_ = std::move(other.file_);
        held_ = other.held_;
    }
    return *this;
}

void FileStream::CheckOpen() const {
    if (!file_.IsOpen()) {
        throw ObjectDisposedException("FileStream");
    }
}

std::int64_t FileStream::Position() const {
    CheckOpen();
    off_t position = ::lseek(file_.Get(), 0, SEEK_CUR);
    if (position < 0) {
        FileDescriptor::Fail("seek", path_, errno);
    }
    return position;
}

void FileStream::SetPosition(std::int64_t position) {
    CheckOpen();
    if (position < 0) {
        throw ArgumentOutOfRangeException("value", "Non-negative number required.");
    }
    if (::lseek(file_.Get(), position, SEEK_SET) < 0) {
        FileDescriptor::Fail("seek", path_, errno);
    }
}

std::int64_t FileStream::Length() const {
    CheckOpen();
    struct stat info {};
    if (::fstat(file_.Get(), &info) != 0) {
        FileDescriptor::Fail("read the length of", path_, errno);
    }
    return info.st_size;
}

void FileStream::SetLength(std::int64_t length) {
    CheckOpen();
    if (length < 0) {
        throw ArgumentOutOfRangeException("value", "Non-negative number required.");
    }
    if (::ftruncate(file_.Get(), length) != 0) {
        FileDescriptor::Fail("set the length of", path_, errno);
    }
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    CheckOpen();
    return file_.ReadSome(buffer);
}

void FileStream::Write(std::span<const std::uint8_t> bytes) {
    CheckOpen();
    file_.WriteAll(bytes);
}

void FileStream::Write(std::string_view bytes) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void FileStream::Flush() {
    CheckOpen();
    file_.Sync();
}

void FileStream::Close() {
    if (file_.IsOpen()) {
        std::lock_guard lock(Held().mutex);
        Held().keys.erase(held_);
    }
    file_.Close();
}

}  // namespace engine
