// A binary stream over one file, for files that stay open across many reads and writes (the save
// files). Reads and writes go straight to the system at the current position; `Flush` pushes them
// to the disk. While a stream is open, opening another stream on the same file fails: other
// readers may read the file, but only one stream writes it. Closing is idempotent and also
// happens on destruction; using a closed stream throws `ObjectDisposedException`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/FileDescriptor.h"
#include "engine/base/IDisposable.h"

namespace engine {

enum class FileMode {
    Open,          // the file must exist
    OpenOrCreate,  // an absent file is created empty
    Create,        // created, or emptied when it exists
};

class FileStream : public IDisposable {
public:
    // Opens for reading and writing; throws `IOException` on failure or when another stream
    // holds the file.
    explicit FileStream(const std::string& path, FileMode mode = FileMode::OpenOrCreate);
    ~FileStream() override;
    FileStream(FileStream&&) noexcept = default;
    // Closes the stream's own file first.
    FileStream& operator=(FileStream&& other) noexcept;

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return file_.IsOpen(); }

    std::int64_t Position() const;
    // Past the end is allowed: a later write fills the gap with zeros.
    void SetPosition(std::int64_t position);
    std::int64_t Length() const;
    // Cuts or extends the file; the position is kept (it may then lie past the end).
    void SetLength(std::int64_t length);

    // Reads up to buffer.size() bytes; returns how many, 0 at the end.
    std::size_t Read(std::span<std::uint8_t> buffer);
    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view bytes);
    // Makes the written bytes durable (fsync).
    void Flush();
    void Close();
    void Dispose() override { Close(); }

private:
    void CheckOpen() const;

    std::string path_;
    FileDescriptor file_;
    std::pair<std::uint64_t, std::uint64_t> held_{};  // device and inode while open
};

}  // namespace engine
