// An owned POSIX file descriptor and the loops around read/write that the file classes share:
// short transfers and interrupted calls are retried, and every failure becomes an `IOException`
// worded "Failed to <operation> '<path>': <system message>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Opens with open(2) flags; throws on failure.
    FileDescriptor(const std::string& path, int flags, std::string_view operation);
    // Takes ownership of an open descriptor; `path` is the name used in error messages.
    static FileDescriptor Adopt(int fd, std::string path);
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    void WriteAll(std::span<const std::uint8_t> bytes) const;
    // Reads up to buffer.size() bytes at the current offset; fewer only at the end of the file.
    std::size_t ReadSome(std::span<std::uint8_t> buffer) const;
    std::vector<std::uint8_t> ReadToEnd() const;
    void Sync() const;
    // Closes and reports a failed close (a write the system deferred may fail only here).
    void Close();

    [[noreturn]] static void Fail(std::string_view operation, const std::string& path, int error);

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace engine
