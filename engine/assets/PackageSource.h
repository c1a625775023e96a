// Where content packages come from: a local folder or an HTTP(S) base URL ("https://host/path").
// A package named N is the file "N.qpak" under the source. Fetching streams the file's bytes to a
// sink and may run on a worker thread; it touches nothing but its own arguments. Another thread
// can stop a fetch at once through its `FetchCancel`, also while it waits on the network. Where
// the program can neither block nor run a worker (a web page), `FetchInBackground` is used
// instead: the transfer runs in the host and reports back on the main thread between frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace engine {

// The stop switch of one fetch. `Cancel` may come from any thread, before or during the fetch.
class FetchCancel {
public:
    void Cancel();
    bool IsCancelled() const { return cancelled_.load(); }
    // For sources: `interrupt` breaks the fetch's blocking wait; it runs on `Cancel`, or at once
    // when the fetch is cancelled already, until `ClearInterrupt` returns.
    void SetInterrupt(std::function<void()> interrupt);
    void ClearInterrupt();

private:
    std::mutex mutex_;
    std::function<void()> interrupt_;
    std::atomic<bool> cancelled_{false};
};

class PackageSource {
public:
    // Receives the next bytes; returns false to abort the transfer.
    using Sink = std::function<bool(std::span<const std::uint8_t> bytes)>;
    // Called once when a background fetch ends: empty on success, else what went wrong.
    using Done = std::function<void(const std::string& error)>;
    // A background fetch in progress; destroying it stops the fetch, after which neither the sink
    // nor `done` runs.
    class Transfer {
    public:
        virtual ~Transfer() = default;
    };

    virtual ~PackageSource() = default;
    // Throws IOException when the file cannot be fetched, the sink aborted or the fetch was
    // cancelled.
    virtual void Fetch(const std::string& fileName, const Sink& sink,
                       FetchCancel* cancel = nullptr) const = 0;
    // Main thread. Starts the fetch and returns at once; the sink and then `done` run later on the
    // main thread. This default fetches in place (a folder can be read without waiting on anyone),
    // calls both before it returns and gives back nothing to hold.
    virtual std::unique_ptr<Transfer> FetchInBackground(const std::string& fileName, Sink sink,
                                                        Done done) const;
    virtual std::string Describe() const = 0;

    // A source from a setting: "http://..." and "https://..." are fetched over HTTP, anything else is a
    // folder. Empty: no source (downloads fail). Throws ArgumentException for an unsupported URL scheme.
    static std::shared_ptr<PackageSource> FromSetting(const std::string& setting);
};

}  // namespace engine
