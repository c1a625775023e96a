// Where the game keeps its files. The persistent data folder holds the save files and the
// preferences; it is chosen, in this order, by `SetPersistentDataPath` (the --data-dir flag), the
// QUILLORY_DATA_DIR environment variable (tests use it), $XDG_DATA_HOME/quillory and
// ~/.local/share/quillory. The folder is created on first use.
#pragma once

#include <string>

namespace engine {

class DataPaths {
public:
    // The folder without a trailing separator. Throws `IOException` when it cannot be created.
    static std::string PersistentDataPath();
    // An empty path drops the override and falls back to the environment and the default.
    static void SetPersistentDataPath(const std::string& path);
};

}  // namespace engine
