// A content package in one file: its catalog ("catalog.json") and its data files, stored whole.
// Layout, little-endian: "QPAK", u32 version (1), u32 file count, then per file a u16 path length,
// the UTF-8 path and a u64 size, then the file bodies in the same order. Reading checks every
// length against the file and every path with ContentCatalog::IsSafeRelativePath, so a damaged
// or hostile archive is refused rather than half read.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PackageArchive {
public:
    static constexpr const char* CatalogFile = "catalog.json";

    // Throws FormatException for a damaged archive or an unsafe path.
    static PackageArchive Read(std::span<const std::uint8_t> bytes);
    static PackageArchive ReadFile(const std::string& path);
    // Packs every file below `folder` (paths relative to it, in sorted order).
    static std::vector<std::uint8_t> PackFolder(const std::string& folder);
    static std::vector<std::uint8_t> Pack(const std::map<std::string, std::vector<std::uint8_t>>& files);

    bool Contains(const std::string& path) const { return files_.contains(path); }
    // Throws KeyNotFoundException for a path that is not in the package.
    const std::vector<std::uint8_t>& Bytes(const std::string& path) const;
    const std::map<std::string, std::vector<std::uint8_t>>& Files() const { return files_; }

private:
    std::map<std::string, std::vector<std::uint8_t>> files_;
};

}  // namespace engine
