/*
 * Fetches a package into a temporary file, verifies it and moves it into the cache. The
 * constructor starts the transfer, on a worker thread or as a background fetch in a browser; both
 * run BeginTransfer, then Receive for each chunk, then EndTransfer. That side reports through
 * flags and an error text and sets transferDone_ last. Poll, on the main thread, enforces the
 * deadline, waits if asked, joins the worker and runs Complete, so finished_ and error_ are never
 * touched by the transfer. The owner must keep polling, since nothing is verified or renamed
 * without it.
 */
#include "engine/assets/PackageDownload.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/assets/PackageArchive.h"
#include "engine/base/Directory.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/Guid.h"
#include "engine/base/Host.h"

namespace engine {

// A missing source or a cache folder that cannot be created is stored as the error of a finished
// download, not thrown. The deadline counts from here, and its seconds are clamped to 0 to 1000000
// so the conversion to clock ticks cannot overflow.
PackageDownload::PackageDownload(PackageInfo package, std::shared_ptr<const PackageSource> source,
                                 std::string cacheFolder, double deadlineSeconds)
    : package_(std::move(package)),
      source_(std::move(source)),
      cacheFolder_(std::move(cacheFolder)),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::clamp(deadlineSeconds, 0.0, 1e6)))),
      deadlineSeconds_(deadlineSeconds) {
    if (source_ == nullptr) {
        finished_ = true;
        error_ = std::make_exception_ptr(IOException(
            fmt::format("Failed to download package '{}': no package source is set", package_.name)));
        return;
    }
    try {
        Directory::CreateDirectory(cacheFolder_);
    } catch (...) {
        finished_ = true;
        error_ = std::current_exception();
        return;
    }
    // The fresh id keeps two downloads of one package from writing to the same file. The pattern
    // must stay in step with IsPartialName.
    tempPath_ = fmt::format("{}/{}.qpak.part-{}", cacheFolder_, package_.name, Guid::NewGuid().ToString());
    if (Host::InBrowser()) {
        StartInBackground();
        return;
    }
    worker_ = std::thread([this] { Transfer(); });
}

// The order matters: cancel first so the join does not wait for the whole transfer, then drop the
// background fetch, whose callbacks write to file_, and only then close and remove the file.
PackageDownload::~PackageDownload() {
    cancel_.Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
    background_.reset();
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!Succeeded() && !tempPath_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(tempPath_, ignored);
    }
}

std::string PackageDownload::CachedPath(const std::string& cacheFolder, const std::string& packageName) {
    return cacheFolder + "/" + packageName + ".qpak";
}

// The name must end right after a 36-character id. For "ui" the marker is found at 2 and takes 11
// characters, so the full length is 2 + 11 + 36 = 49. Upper-case letters in the id are refused.
bool PackageDownload::IsPartialName(std::string_view name, std::string_view packageName) {
    constexpr std::string_view kMarker = ".qpak.part-";
    std::size_t marker = name.find(kMarker);
    if (marker == std::string_view::npos || marker == 0 || name.size() != marker + kMarker.size() + 36) {
        return false;
    }
    std::string_view id = name.substr(marker + kMarker.size());
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) {
            return false;
        }
    }
    return packageName.empty() || name.substr(0, marker) == packageName;
}

// Held at 0.99 until Poll has finished, because verification still follows the last byte: 995 of
// 1000 bytes shows 0.99. A failed download also reports 1.
float PackageDownload::Progress() const {
    if (finished_) {
        return 1.0f;
    }
    const double fraction = static_cast<double>(received_.load()) / static_cast<double>(package_.size);
    return static_cast<float>(std::min(fraction, 0.99));
}

// Runs on the worker thread. An exception leaving a thread would end the process, so a failure is
// passed on as text, where an empty string means success.
void PackageDownload::Transfer() {
    if (!BeginTransfer()) {
        return;
    }
    std::string error;
    try {
        source_->Fetch(
            package_.name + ".qpak", [this](std::span<const std::uint8_t> bytes) { return Receive(bytes); },
            &cancel_);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    EndTransfer(error);
}

void PackageDownload::StartInBackground() {
    if (!BeginTransfer()) {
        return;
    }
    background_ = source_->FetchInBackground(
        package_.name + ".qpak", [this](std::span<const std::uint8_t> bytes) { return Receive(bytes); },
        [this](const std::string& error) { EndTransfer(error); });
}

// Poll calls this only while the transfer is unfinished, so file_ is still open. The fetch is
// dropped before EndTransfer closes the file it writes to.
void PackageDownload::StopInBackground(const std::string& reason) {
    background_.reset();
    EndTransfer(reason);
}

// On failure marks the transfer as done, so the next Poll reports the error and EndTransfer is not
// needed.
bool PackageDownload::BeginTransfer() {
    file_ = std::fopen(tempPath_.c_str(), "wb");
    if (file_ == nullptr) {
        transferError_ = fmt::format("Failed to create '{}': cannot write to the cache folder", tempPath_);
        transferDone_ = true;
        return false;
    }
    return true;
}

// Each refusal sets its own flag, from which EndTransfer picks the message. The size is checked
// before writing: with 900 of 1000 bytes received, a chunk of 101 is refused whole. Hash and count
// advance only after a full write, so both describe the bytes in the file.
bool PackageDownload::Receive(std::span<const std::uint8_t> bytes) {
    // A server that trickles never trips the per-read timeout; the deadline still holds.
    if (PastDeadline()) {
        timedOut_ = true;
        return false;
    }
    if (received_.load() + static_cast<std::int64_t>(bytes.size()) > package_.size) {
        tooLong_ = true;
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        writeFailed_ = true;
        return false;
    }
    sha_.Update(bytes);
    received_ += static_cast<std::int64_t>(bytes.size());
    return true;
}

void PackageDownload::EndTransfer(const std::string& error) {
    transferError_ = error;
    // Closing flushes buffered data, so a full disk may show up only here; the result must be
    // known before the message is chosen.
    if (std::fclose(file_) != 0) {
        writeFailed_ = true;
    }
    file_ = nullptr;
    // Our own reasons replace the source's text, which may describe only the aborted transfer.
    if (timedOut_) {
        transferError_ = fmt::format("Failed to download package '{}': it took longer than {} s",
                                     package_.name, deadlineSeconds_);
    } else if (tooLong_) {
        transferError_ =
            fmt::format("Failed to download package '{}': more bytes than the catalog lists", package_.name);
    } else if (writeFailed_) {
        transferError_ =
            fmt::format("Failed to write '{}': the cache folder is not writable or full", tempPath_);
    }
    // Must stay last: once the main thread sees it, it may read the plain fields written above.
    transferDone_ = true;
}

bool PackageDownload::Poll(bool blocking) {
    if (finished_) {
        return true;
    }
    if (!transferDone_.load() && PastDeadline()) {
        // A stalled server sends nothing the worker could check the deadline on.
        timedOut_ = true;
        cancel_.Cancel();
    }
    if (!worker_.joinable() && !transferDone_.load()) {
        // A background fetch reports only between frames: a page cannot wait for it here.
        if (timedOut_) {
            // The reason may be empty because EndTransfer supplies the timeout message when
            // timedOut_ is set.
            StopInBackground({});
        } else if (cancel_.IsCancelled()) {
            StopInBackground(fmt::format("Failed to download package '{}': cancelled", package_.name));
        } else if (blocking) {
            StopInBackground(fmt::format(
                "Failed to download package '{}': a web page cannot wait for a download", package_.name));
        }
    }
    if (!blocking && !transferDone_.load()) {
        return false;
    }
    // Only a worker transfer can still be running here, as a blocking poll has already stopped a
    // background one.
    while (!transferDone_.load()) {
        if (PastDeadline() && !cancel_.IsCancelled()) {
            // Set before cancelling, so a worker that stops at once already finds the flag in
            // EndTransfer.
            timedOut_ = true;
            cancel_.Cancel();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    try {
        Complete();
    } catch (...) {
        error_ = std::current_exception();
        std::error_code ignored;
        std::filesystem::remove(tempPath_, ignored);
    }
    finished_ = true;
    return true;
}

// Runs after EndTransfer has closed the file. The cheap checks come first, and each failure
// throws, which Poll stores as the error before removing the temporary file.
void PackageDownload::Complete() {
    if (!transferError_.empty()) {
        throw IOException(transferError_);
    }
    if (received_.load() != package_.size) {
        throw IOException(fmt::format("Failed to verify package '{}': received {} bytes of {}", package_.name,
                                      received_.load(), package_.size));
    }
    // Compares text exactly, so the catalog must write the hash in the same letter case as ToHex.
    if (Sha256::ToHex(sha_.Finish()) != package_.sha256) {
        throw IOException(fmt::format("Failed to verify package '{}': its SHA-256 does not match the catalog",
                                      package_.name));
    }
    // A package whose archive or catalog would be refused later never enters the cache.
    const PackageArchive archive = PackageArchive::ReadFile(tempPath_);
    // Parse is called only for the exception it may throw. A package without a catalog file passes
    // this step.
    if (archive.Contains(PackageArchive::CatalogFile)) {
        const auto& bytes = archive.Bytes(PackageArchive::CatalogFile);
        ContentCatalog::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              package_.name);
    }
    // Both names are in the same folder, so this moves a complete, verified file into place and
    // replaces an older one.
    std::filesystem::rename(tempPath_, CachedPath(cacheFolder_, package_.name));
    // Parts of this package that killed runs left behind are of no use now.
    const std::string& name = package_.name;
    Directory::DeleteLeftovers(cacheFolder_,
                               [&name](std::string_view file) { return IsPartialName(file, name); });
}

}  // namespace engine
