// One download of a content package into the cache. The transfer runs on a worker thread and only
// writes a temporary file beside the cache entry; the main thread then checks the byte count and
// SHA-256 against the catalog and that the archive and its catalog read cleanly, and only then
// renames the file into place. Any failure removes the temporary file, so the cache never holds a
// partial or unverified package.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/ContentCatalog.h"
#include "engine/assets/PackageSource.h"
#include "engine/assets/Sha256.h"

namespace engine {

class PackageDownload {
public:
    PackageDownload(PackageInfo package, std::shared_ptr<const PackageSource> source,
                    std::string cacheFolder);
    ~PackageDownload();
    PackageDownload(const PackageDownload&) = delete;
    PackageDownload& operator=(const PackageDownload&) = delete;

    // Main thread. Returns true once the download has ended, successfully or not; `blocking` waits
    // for the transfer.
    bool Poll(bool blocking);
    bool IsFinished() const { return finished_; }
    // After a successful end the package is at CachedPath.
    bool Succeeded() const { return finished_ && error_ == nullptr; }
    const std::exception_ptr& Error() const { return error_; }
    float Progress() const;

    static std::string CachedPath(const std::string& cacheFolder, const std::string& packageName);

private:
    void Transfer();
    void Complete();

    PackageInfo package_;
    std::shared_ptr<const PackageSource> source_;
    std::string cacheFolder_;
    std::string tempPath_;
    std::thread worker_;
    std::atomic<std::int64_t> received_{0};
    std::atomic<bool> transferDone_{false};
    // Written by the worker before transferDone_; read after the join.
    std::string transferError_;
    Sha256 sha_;
    bool finished_ = false;
    std::exception_ptr error_;
};

}  // namespace engine
