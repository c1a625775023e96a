/*
 * Picks the data folder anew on each call from the override, the environment or the home folder,
 * trims it and creates it if needed. One mutex covers the override and the whole lookup.
 */
#include "engine/base/DataPaths.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

std::mutex mutex;
std::string overridePath;

// An unset or empty HOME falls back to the user database, and failing that to the working
// directory.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

std::string ChoosePath() {
    if (!overridePath.empty()) {
        return overridePath;
    }
    if (const char* dir = std::getenv("QUILLORY_DATA_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/quillory";
    }
    return HomeFolder() + "/.local/share/quillory";
}

// Stops at one character so that the root stays "/": "/a//" becomes "/a" and "///" becomes "/".
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::string DataPaths::PersistentDataPath() {
    std::lock_guard lock(mutex);
    std::string path = WithoutTrailingSeparator(ChoosePath());
    // Checked on every call: a test or the player may remove the folder while the game runs.
    if (std::error_code probe; !std::filesystem::is_directory(path, probe)) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        // Checked again because the path may exist as something other than a folder.
        if (error || !std::filesystem::is_directory(path)) {
            std::string reason = error ? error.message() : "Not a directory";
            throw IOException(fmt::format("Failed to create directory '{}': {}", path, reason));
        }
    }
    return path;
}

void DataPaths::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(mutex);
    overridePath = path;
}

}  // namespace engine
