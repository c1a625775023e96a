// One download of a content package into the cache. The transfer runs on a worker thread (in a web
// page, which has none, as the source's background fetch) and only writes a temporary file beside
// the cache entry ("<name>.qpak.part-<id>"); the main thread then
// checks the byte count and SHA-256 against the catalog and that the archive and its catalog read
// cleanly, and only then renames the file into place. Any failure removes the temporary file, so
// the cache never holds a partial or unverified package.
//
// A download never holds the game for long: it fails once it runs past its deadline (a slow or
// stalled server), and `Cancel` (or destruction, as when the asset system shuts down) stops the
// transfer at once, even while it waits on the network.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "engine/assets/ContentCatalog.h"
#include "engine/assets/PackageSource.h"
#include "engine/assets/Sha256.h"

namespace engine {

class PackageDownload {
public:
    static constexpr double DefaultDeadlineSeconds = 300.0;

    PackageDownload(PackageInfo package, std::shared_ptr<const PackageSource> source, std::string cacheFolder,
                    double deadlineSeconds = DefaultDeadlineSeconds);
    ~PackageDownload();
    PackageDownload(const PackageDownload&) = delete;
    PackageDownload& operator=(const PackageDownload&) = delete;

    // Main thread. Returns true once the download has ended, successfully or not; `blocking` waits
    // for the transfer, at most until the deadline (a web page cannot wait: there a blocking poll
    // of an unfinished transfer stops it and fails the download).
    bool Poll(bool blocking);
    // Stops the transfer; the next poll ends the download as failed. Any thread (a page has one).
    void Cancel() { cancel_.Cancel(); }
    bool IsFinished() const { return finished_; }
    // After a successful end the package is at CachedPath.
    bool Succeeded() const { return finished_ && error_ == nullptr; }
    const std::exception_ptr& Error() const { return error_; }
    float Progress() const;

    static std::string CachedPath(const std::string& cacheFolder, const std::string& packageName);
    // True for the temporary file names of downloads; with a package name, of that package's only.
    static bool IsPartialName(std::string_view name, std::string_view packageName = {});

private:
    void Transfer();
    void StartInBackground();
    void StopInBackground(const std::string& reason);
    bool BeginTransfer();
    bool Receive(std::span<const std::uint8_t> bytes);
    void EndTransfer(const std::string& error);
    void Complete();
    bool PastDeadline() const { return std::chrono::steady_clock::now() >= deadline_; }

    PackageInfo package_;
    std::shared_ptr<const PackageSource> source_;
    std::string cacheFolder_;
    std::string tempPath_;
    std::thread worker_;
    std::unique_ptr<PackageSource::Transfer> background_;
    // The temporary file, open while the transfer runs.
    std::FILE* file_ = nullptr;
    bool writeFailed_ = false;
    bool tooLong_ = false;
    std::atomic<std::int64_t> received_{0};
    std::atomic<bool> transferDone_{false};
    std::chrono::steady_clock::time_point deadline_;
    double deadlineSeconds_;
    std::atomic<bool> timedOut_{false};
    FetchCancel cancel_;
    // Written by the transfer before transferDone_; read after the join.
    std::string transferError_;
    Sha256 sha_;
    bool finished_ = false;
    std::exception_ptr error_;
};

}  // namespace engine
