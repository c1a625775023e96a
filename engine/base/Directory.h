// Folder operations. `GetFiles` lists the regular files of one folder (not its subfolders) whose
// names match a pattern of literal characters, '*' (any run) and '?' (one character), sorted by
// name so callers that act on each file do so in a stable order.
#pragma once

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
};

}  // namespace engine
