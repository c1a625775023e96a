// Folder operations. `GetFiles` lists the regular files of one folder (not its subfolders) whose
// names match a pattern of literal characters, '*' (any run) and '?' (one character), sorted by
// name so callers that act on each file do so in a stable order. `DeleteLeftovers` clears what an
// earlier run left behind when it was killed mid-write.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static void CreateDirectory(const std::string& path);
    // Full paths (folder + '/' + name). Throws `IOException` when the folder cannot be read.
    static std::vector<std::string> GetFiles(const std::string& folder, std::string_view pattern = "*");
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
    // Deletes the regular files of the folder itself whose names `isLeftover` accepts and that
    // were last changed before this process started, so no file of this run is touched. A missing
    // folder, or a file that cannot be deleted, is skipped. Returns how many were deleted.
    static int DeleteLeftovers(const std::string& folder,
                               const std::function<bool(std::string_view name)>& isLeftover);
};

}  // namespace engine
