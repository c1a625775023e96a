/*
 * Gives loaders and builders their file access in three layers, JSON over text over bytes, so the
 * path check in ReadBytes covers each of them.
 */
#include "engine/assets/LoadContext.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace engine {

std::vector<std::uint8_t> LoadContext::ReadBytes(const std::string& relativePath) const {
    if (!ContentCatalog::IsSafeRelativePath(relativePath)) {
        throw ArgumentException(
            fmt::format("Failed to read '{}': the path leaves the content folder", relativePath),
            "relativePath");
    }
    return reader_(relativePath);
}

std::string LoadContext::ReadText(const std::string& relativePath) const {
    auto bytes = ReadBytes(relativePath);
    // Skips a UTF-8 byte order mark: EF BB BF 7B 7D becomes "{}".
    std::size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        start = 3;
    }
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

nlohmann::json LoadContext::ReadJson() const {
    if (entry_.file.empty()) {
        throw FormatException(fmt::format("Failed to read '{}': the entry has no file", entry_.key));
    }
    // Only JSON errors are turned into FormatException; an IOException from the reader passes
    // through unchanged.
    try {
        return nlohmann::json::parse(ReadText(entry_.file));
    } catch (const nlohmann::json::exception& error) {
        throw FormatException(fmt::format("Failed to read '{}': {}", entry_.file, error.what()));
    }
}

}  // namespace engine
