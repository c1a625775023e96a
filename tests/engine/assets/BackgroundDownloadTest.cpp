// Package downloads where the program can neither block nor run a worker (a web page): the source
// fetches in the background and reports between frames. The checks of the bytes are the same as
// on the desktop, where the same cases go through the worker thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/assets/PackageDownload.h"
#include "engine/base/Exceptions.h"
#include "engine/base/File.h"
#include "engine/base/Host.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;
using namespace contenttest;
namespace fs = std::filesystem;

namespace {

// Hands out its bytes in two pieces: at once in Fetch (the desktop worker), or in the background
// when the test delivers them (a page).
class HeldSource final : public PackageSource {
public:
    explicit HeldSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    void Fetch(const std::string&, const Sink& sink, FetchCancel*) const override {
        if (!Send(sink)) {
            throw IOException("Failed to read 'held': transfer aborted");
        }
    }
    std::unique_ptr<Transfer> FetchInBackground(const std::string&, Sink sink, Done done) const override {
        auto alive = std::make_shared<bool>(true);
        pending_.push_back({std::move(sink), std::move(done), alive});
        return std::make_unique<Held>(alive);
    }
    std::string Describe() const override { return "held"; }

    // Ends every background fetch still wanted; returns how many it reached.
    int Deliver() {
        auto pending = std::move(pending_);
        pending_.clear();
        int reached = 0;
        for (auto& fetch : pending) {
            if (*fetch.alive) {
                ++reached;
                fetch.done(Send(fetch.sink) ? std::string() : "Failed to read 'held': transfer aborted");
            }
        }
        return reached;
    }
    bool HasPending() const { return !pending_.empty(); }

private:
    struct Held final : Transfer {
        explicit Held(std::shared_ptr<bool> alive) : alive(std::move(alive)) {}
        ~Held() override { *alive = false; }
        std::shared_ptr<bool> alive;
    };
    struct Pending {
        Sink sink;
        Done done;
        std::shared_ptr<bool> alive;
    };
    bool Send(const Sink& sink) const {
        const std::span<const std::uint8_t> all(bytes_);
        const std::size_t half = all.size() / 2;
        return sink(all.first(half)) && sink(all.subspan(half));
    }

    std::vector<std::uint8_t> bytes_;
    mutable std::vector<Pending> pending_;
};

std::string ErrorText(const PackageDownload& download) {
    try {
        if (download.Error()) {
            std::rethrow_exception(download.Error());
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

class BackgroundDownloadTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Init(FixtureDir());
        package = *Assets::Catalog().FindPackage("level_0");
        bytes = File::ReadAllBytes(FixtureDir() + "/remote/level_0.qpak");
    }
    // Polls once a frame, delivering held fetches from the second frame on, for at most 200 frames.
    bool Finish(PackageDownload& download, HeldSource& source) {
        for (int frame = 0; frame < 200; ++frame) {
            if (download.Poll(false)) {
                return true;
            }
            if (frame > 0) {
                source.Deliver();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::vector<std::string> CacheFiles() {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(cache)) {
            names.push_back(item.path().filename().string());
        }
        return names;
    }

    PackageInfo package;
    std::vector<std::uint8_t> bytes;
};

TEST_F(BackgroundDownloadTest, TheBytesAreCheckedAgainstTheCatalogBeforeTheyEnterTheCache) {
    auto tampered = bytes;
    tampered[tampered.size() / 2] ^= 0x5a;
    auto longer = bytes;
    longer.push_back(0);
    auto shorter = bytes;
    shorter.resize(shorter.size() - 100);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;  // empty: the download succeeds
    };
    const std::vector<Case> cases = {{"as listed", bytes, ""},
                                     {"tampered", tampered, "its SHA-256 does not match the catalog"},
                                     {"longer", longer, "more bytes than the catalog lists"},
                                     {"shorter", shorter, "received"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(cache);
        auto source = std::make_shared<HeldSource>(c.bytes);
        PackageDownload download(package, source, cache);
        ASSERT_TRUE(Finish(download, *source));
        EXPECT_EQ(ErrorText(download).find(c.error) != std::string::npos, true) << ErrorText(download);
        EXPECT_EQ(download.Succeeded(), std::string(c.error).empty());
        EXPECT_EQ(download.Progress(), 1.0f);
        const std::vector<std::string> expected =
            download.Succeeded() ? std::vector<std::string>{"level_0.qpak"} : std::vector<std::string>{};
        EXPECT_EQ(CacheFiles(), expected);
    }
}

TEST_F(BackgroundDownloadTest, AnUnfinishedFetchInAPageIsStoppedNotWaitedFor) {
    if (!Host::InBrowser()) {
        GTEST_SKIP() << "desktop downloads wait on their worker thread";
    }
    struct Case {
        const char* name;
        double deadlineSeconds;
        bool cancel;
        bool blocking;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"cancelled", 300, true, false, "cancelled"},
        {"waited for", 300, false, true, "a web page cannot wait for a download"},
        {"past its deadline", 0, false, false, "it took longer than 0 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = std::make_shared<HeldSource>(bytes);
        {
            PackageDownload download(package, source, cache, c.deadlineSeconds);
            ASSERT_TRUE(source->HasPending());
            if (c.cancel) {
                download.Cancel();
            }
            ASSERT_TRUE(download.Poll(c.blocking));
            EXPECT_NE(ErrorText(download).find(c.error), std::string::npos) << ErrorText(download);
            // The fetch was let go: its late answer reaches nobody.
            EXPECT_EQ(source->Deliver(), 0);
        }
        EXPECT_TRUE(CacheFiles().empty());
    }

    // A download dropped while its fetch runs (the asset system shutting down) leaves nothing.
    auto source = std::make_shared<HeldSource>(bytes);
    { PackageDownload dropped(package, source, cache); }
    EXPECT_EQ(source->Deliver(), 0);
    EXPECT_TRUE(CacheFiles().empty());
}

}  // namespace
