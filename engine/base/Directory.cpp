/*
 * Wraps std::filesystem in the engine's error style. Creating and listing folders turn a reported
 * error into IOException, while the existence test and the cleanup pass swallow it. Listing runs
 * the name of each regular file through the wildcard matcher and sorts what is left. Cleanup
 * compares write times with a moment captured once, when this program's statics were initialised.
 */
#include "engine/base/Directory.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// Length of the UTF-8 sequence starting at `pos`, so '?' stands for a whole character.
std::size_t CharacterLength(std::string_view s, std::size_t pos) {
    std::size_t end = pos + 1;
    // UTF-8 continuation bytes have 10 as their top two bits. For the two bytes C3 A9 the loop
    // steps over A9 and the length is 2. The size check stops a sequence cut off at the end of the
    // name.
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - pos;
}

// Files changed before this moment belong to earlier runs. Whole seconds, as some file systems (the
// browser's) keep no finer times: a file of this run's first second must not look older.
const std::filesystem::file_time_type processStart =
    std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now());

}  // namespace

bool Directory::Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void Directory::CreateDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw IOException(fmt::format("Failed to create directory '{}': {}", path, error.message()));
    }
    // Looks at the result as well as the error code, so a path that is still no folder after a
    // call without an error throws too.
    if (!Exists(path)) {
        throw IOException(fmt::format("Failed to create directory '{}': Not a directory", path));
    }
}

bool Directory::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy walk with one remembered star: on a mismatch the last star takes one more character.
    std::size_t n = 0, p = 0;
    std::size_t starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '?') {
            n += CharacterLength(name, n);
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++n;
            ++p;
        } else if (starPattern != std::string_view::npos) {
            // For name "aab" and pattern "*ab", the star first takes nothing, 'a' matches, then
            // 'b' fails against the second 'a'. The walk returns to just after the star with
            // starName at 1, and "ab" then matches. Only the latest star needs remembering, since
            // letting an earlier one take more cannot help.
            p = starPattern + 1;
            starName += CharacterLength(name, starName);
            n = starName;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern may only be stars, which match nothing.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::vector<std::string> Directory::GetFiles(const std::string& folder, std::string_view pattern) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        throw IOException(fmt::format("Failed to list '{}': {}", folder, error.message()));
    }
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && MatchesPattern(it->path().filename().string(), pattern)) {
            names.push_back(it->path().filename().string());
        }
    }
    // A failed increment turns the iterator into the end iterator and leaves the loop normally.
    // Without this check a partial listing would be returned as complete.
    if (error) {
        throw IOException(fmt::format("Failed to list '{}': {}", folder, error.message()));
    }
    std::sort(names.begin(), names.end());
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (auto& name : names) {
        name.insert(0, prefix);
    }
    return names;
}

int Directory::DeleteLeftovers(const std::string& folder,
                               const std::function<bool(std::string_view name)>& isLeftover) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    int deleted = 0;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || !isLeftover(it->path().filename().string())) {
            continue;
        }
        auto changed = it->last_write_time(fileError);
        // The comparison is strict because processStart is cut to a whole second. With a start at
        // 5.7 s it holds 5, so a file stamped 5 is kept and one stamped 4 is deleted.
        if (!fileError && changed < processStart && std::filesystem::remove(it->path(), fileError)) {
            ++deleted;
        }
    }
    return deleted;
}

}  // namespace engine
