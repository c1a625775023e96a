/*
 * Reads and writes whole files through POSIX descriptors, with the text forms layered on the byte
 * forms. Replacing a file goes through a randomly named temporary file in the same folder, synced
 * and then renamed over the target. Keeping a damaged copy builds on that: it reads the file,
 * picks a free time-stamped name, writes the copy by replacement and only then prunes older
 * copies.
 */
#include "engine/base/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Directory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/FileDescriptor.h"
#include "engine/base/Host.h"
#include "engine/base/Log.h"
#include "engine/base/TextEncoding.h"

namespace engine {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Gives "." for "save.dat", "/" for "/save.dat" and "a" for "a/save.dat". The root case is
// separate because cutting at slash 0 would leave an empty path.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One dot, eight hex digits and four characters of ".tmp" make 13. This must change together with
// the format in TemporaryNameFor, or IsTemporaryName stops recognising the names.
constexpr std::size_t kTemporarySuffixLength = 13;  // ".%08x.tmp"

std::string TemporaryNameFor(const std::string& path) {
    // Each thread has its own generator, so drawing a name needs no lock.
    thread_local std::mt19937 engine{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(engine()));
    return path + suffix;
}

// Deletes the copies of `path` beyond the very first and the newest few.
void PruneDamagedCopies(const std::string& path) {
    std::string folder = FolderOf(path);
    std::size_t slash = path.find_last_of('/');
    std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + File::DamagedCopyInfix;
    // Oldest first: by time stamp, then by the number that tells copies of one second apart.
    std::vector<std::pair<std::pair<std::string, long>, std::string>> copies;
    for (const auto& copy : Directory::GetFiles(folder)) {
        std::string name = copy.substr(copy.find_last_of('/') + 1);
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        std::string stamp = name.substr(prefix.size());
        // The first copy of a second has no number and KeepDamagedCopy starts numbering at 2, so a
        // plain stamp counts as 1. Comparing numbers rather than text puts "-2" before "-10".
        long number = 1;
        if (std::size_t dash = stamp.find('-'); dash != std::string::npos) {
            number = std::strtol(stamp.c_str() + dash + 1, nullptr, 10);
            stamp.resize(dash);
        }
        copies.push_back({{stamp, number}, copy});
    }
    if (copies.size() <= File::MaxDamagedCopies) {
        return;
    }
    std::sort(copies.begin(), copies.end());
    // Index 0, the very first copy, is skipped and the newest three stay. With six copies, i = 1
    // and i = 2 are deleted and i = 3 stops the loop, since 3 + 3 is not below 6.
    for (std::size_t i = 1; i + (File::MaxDamagedCopies - 1) < copies.size(); ++i) {
        File::Delete(copies[i].second);
    }
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    FileDescriptor file(path, O_RDONLY, "read");
    return file.ReadToEnd();
}

std::string File::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    return TextEncoding::Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void File::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    // O_TRUNC empties an existing file at once, so a write that fails later has already lost the
    // old contents.
    FileDescriptor file(path, O_WRONLY | O_CREAT | O_TRUNC, "write");
    file.WriteAll(bytes);
    file.Close();
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    WriteAllBytes(path, AsBytes(text));
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        FileDescriptor::Fail("delete", path, errno);
    }
}

void File::ReplaceAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string temporary;
    int fd = -1;
    // Attempts 0 to 7 may draw a new name and attempt 8 is the last, so there are at most nine
    // opens. Other errors fail at once.
    for (int attempt = 0;; ++attempt) {
        temporary = TemporaryNameFor(path);
        // O_EXCL refuses an existing name, so two writers never share a temporary file. Being
        // beside the target keeps it on the same file system, which rename needs.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            break;
        }
        // A name already taken (a leftover or another writer) is drawn again a few times.
        if ((errno != EEXIST && errno != EINTR) || attempt == 8) {
            FileDescriptor::Fail("replace", path, errno);
        }
    }
    // Errors name the target: the temporary file is an implementation detail.
    FileDescriptor file = FileDescriptor::Adopt(fd, path);
    try {
        file.WriteAll(bytes);
        // The data must reach the disk before the rename. In the other order a crash could leave
        // the target's name on incomplete contents.
        file.Sync();
        file.Close();
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            FileDescriptor::Fail("replace", path, errno);
        }
    } catch (...) {
        file = FileDescriptor();
        ::unlink(temporary.c_str());
        throw;
    }
    // Makes the rename itself durable; a folder that cannot be synced is not worth failing for.
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    Host::CommitPersistentFiles();
}

void File::ReplaceAtomically(const std::string& path, std::string_view text) {
    ReplaceAtomically(path, AsBytes(text));
}

bool File::IsTemporaryName(std::string_view name) {
    // A name of exactly 13 characters has no target part and is refused: ".0012ab3f.tmp" fails,
    // "a.0012ab3f.tmp" passes.
    if (name.size() <= kTemporarySuffixLength || name.substr(name.size() - 4) != ".tmp") {
        return false;
    }
    std::string_view suffix = name.substr(name.size() - kTemporarySuffixLength);
    if (suffix[0] != '.') {
        return false;
    }
    for (char c : suffix.substr(1, 8)) {
        // Only lowercase digits count, as "%08x" writes no uppercase ones.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string File::KeepDamagedCopy(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadAllBytes(path);
    DateTime now = Clock::UtcNow();
    // Zero-padded fields from year down to second make text order equal time order, which the sort
    // in PruneDamagedCopies relies on.
    std::string stamp = fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(),
                                    now.Hour(), now.Minute(), now.Second());
    std::string copy = path + DamagedCopyInfix + stamp;
    for (int suffix = 2; Exists(copy); ++suffix) {
        copy = path + DamagedCopyInfix + stamp + "-" + std::to_string(suffix);
    }
    // Written by replacement, so a failure leaves no half-written copy under the final name.
    ReplaceAtomically(copy, std::span<const std::uint8_t>(bytes));
    try {
        PruneDamagedCopies(path);
    } catch (const std::exception& error) {
        // The new copy is made; an old one that stays is no loss.
        Log::Warning(fmt::format("Failed to remove old copies of '{}': {}", path, error.what()));
    }
    return copy;
}

}  // namespace engine
