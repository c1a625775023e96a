/*
 * Converts between a map of files and the bytes of one archive. Reading runs a bounds-checked
 * cursor over the input in two passes, first all headers and then all bodies, and returns an
 * archive only if every check holds and no byte is left over. Packing writes the same two passes
 * from a sorted map, so equal content gives equal bytes. Both directions apply the same path rule,
 * so a packed path is also accepted when read.
 */
#include "engine/assets/PackageArchive.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>

#include "engine/assets/ContentCatalog.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"

namespace engine {

namespace {

constexpr std::uint32_t kVersion = 1;

// Keeps offset_ at or below the size of the input, which is why the subtraction in the bounds
// checks cannot wrap. It only views the bytes, so their owner must outlive it.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // Puts the lowest byte first: 01 02 read with width 2 gives 0x0201, or 513. The width may be
    // at most 8.
    std::uint64_t Read(int width) {
        Need(static_cast<std::size_t>(width));
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            value |= std::uint64_t(bytes_[offset_ + i]) << (8 * i);
        }
        offset_ += static_cast<std::size_t>(width);
        return value;
    }
    std::span<const std::uint8_t> Take(std::uint64_t count) {
        // Compares with what is left instead of adding to the offset, because a huge 64-bit count
        // could overflow the sum.
        if (count > bytes_.size() - offset_) {
            throw FormatException("Failed to read package: the archive is truncated");
        }
        auto part = bytes_.subspan(offset_, static_cast<std::size_t>(count));
        offset_ += static_cast<std::size_t>(count);
        return part;
    }
    bool AtEnd() const { return offset_ == bytes_.size(); }

private:
    void Need(std::size_t count) const {
        if (count > bytes_.size() - offset_) {
            throw FormatException("Failed to read package: the archive is truncated");
        }
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

PackageArchive PackageArchive::Read(std::span<const std::uint8_t> bytes) {
    Cursor cursor(bytes);
    auto magic = cursor.Take(4);
    if (!std::equal(magic.begin(), magic.end(), "QPAK")) {
        throw FormatException("Failed to read package: not a package archive");
    }
    if (cursor.Read(4) != kVersion) {
        throw FormatException("Failed to read package: unknown archive version");
    }
    // The count is not used to reserve memory: a false one just runs the loop into the end of the
    // data and throws.
    const std::uint64_t count = cursor.Read(4);
    std::vector<std::pair<std::string, std::uint64_t>> headers;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto length = cursor.Read(2);
        auto raw = cursor.Take(length);
        std::string path(raw.begin(), raw.end());
        if (!ContentCatalog::IsSafeRelativePath(path)) {
            throw FormatException(fmt::format("Failed to read package: unsafe path '{}'", path));
        }
        headers.emplace_back(std::move(path), cursor.Read(8));
    }
    PackageArchive archive;
    for (auto& [path, size] : headers) {
        auto body = cursor.Take(size);
        // Emplace reports false for a path already present, so a duplicate is refused instead of
        // silently hiding one of the two bodies.
        if (!archive.files_.emplace(path, std::vector<std::uint8_t>(body.begin(), body.end())).second) {
            throw FormatException(fmt::format("Failed to read package: '{}' is stored twice", path));
        }
    }
    if (!cursor.AtEnd()) {
        throw FormatException("Failed to read package: unexpected bytes after the last file");
    }
    return archive;
}

PackageArchive PackageArchive::ReadFile(const std::string& path) {
    // The temporary buffer lives until Read returns, and the archive holds copies, so nothing
    // points into it afterwards.
    return Read(File::ReadAllBytes(path));
}

std::vector<std::uint8_t> PackageArchive::Pack(
    const std::map<std::string, std::vector<std::uint8_t>>& files) {
    std::vector<std::uint8_t> out{'Q', 'P', 'A', 'K'};
    Put(out, kVersion, 4);
    Put(out, files.size(), 4);
    for (const auto& [path, body] : files) {
        // The length limit is what the two-byte length field can hold.
        if (!ContentCatalog::IsSafeRelativePath(path) || path.size() > 0xffff) {
            throw ArgumentException(fmt::format("Failed to pack '{}': not a plain relative path", path),
                                    "files");
        }
        Put(out, path.size(), 2);
        out.insert(out.end(), path.begin(), path.end());
        Put(out, body.size(), 8);
    }
    // Walks the same map again, so bodies follow in header order. One file "a" of 3 bytes takes 12
    // + 11 + 3 = 26 bytes in all.
    for (const auto& entry : files) {
        out.insert(out.end(), entry.second.begin(), entry.second.end());
    }
    return out;
}

std::vector<std::uint8_t> PackageArchive::PackFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            // The generic form uses forward slashes on each platform, and the map sorts the paths
            // whatever order the directory is listed in.
            files.emplace(fs::relative(item.path(), folder).generic_string(),
                          File::ReadAllBytes(item.path().string()));
        }
    }
    return Pack(files);
}

const std::vector<std::uint8_t>& PackageArchive::Bytes(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) {
        throw KeyNotFoundException(fmt::format("Failed to find '{}' in the package", path));
    }
    return it->second;
}

}  // namespace engine
