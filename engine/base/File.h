// Whole-file operations on paths. Text is read as UTF-8 unless a byte-order mark says otherwise
// and written as UTF-8 without a mark. `ReplaceAtomically` is the safe way to rewrite a file that
// must never be seen half-written: readers find either the old contents or the new ones. Every
// failure throws `IOException` with the system's reason.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class File {
public:
    // True for an existing regular file (or a link to one).
    static bool Exists(const std::string& path);

    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
    static std::string ReadAllText(const std::string& path);

    // Create or overwrite in place.
    static void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    static void WriteAllText(const std::string& path, std::string_view text);

    // A missing file is not an error.
    static void Delete(const std::string& path);

    // Writes a temporary file beside the target, makes it durable and renames it over the
    // target. On any failure the target keeps its old contents and the temporary file is removed.
    static void ReplaceAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
    static void ReplaceAtomically(const std::string& path, std::string_view text);
    // True for the names `ReplaceAtomically` gives its temporary files: "<target>.<8 hex>.tmp".
    static bool IsTemporaryName(std::string_view name);

    static constexpr const char* DamagedCopyInfix = ".corrupt-";
    static constexpr std::size_t MaxDamagedCopies = 4;
    // Copies a damaged file of the player's to "<path>.corrupt-<UTC time>" beside it (a number is
    // added when that name is taken) before anything can replace it, and returns the copy's path.
    // Of the copies of one file the very first and the newest few are kept, the others deleted.
    static std::string KeepDamagedCopy(const std::string& path);
};

}  // namespace engine
