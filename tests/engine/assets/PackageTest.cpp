/*
 * Runs package downloads end to end, from a loopback server through verification into the cache
 * folder and on to loaded assets. SetUp points the asset system at the fixture content with the
 * server as its source, and tests call Init again when they need another source, deadline or
 * content root. Most start an operation, wait for it by stepping frames or blocking, then look at
 * its status, the server's request count and the cache. The cache folder is emptied only in SetUp,
 * so a later Init within a test sees what the earlier one left.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/assets/PackageArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/base/File.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/LoopbackServer.h"

using namespace engine;
using namespace contenttest;
namespace fs = std::filesystem;

namespace {

// Read anew on each call and returned by value, so a test can damage its own copy.
std::vector<std::uint8_t> DemoPackage() {
    return File::ReadAllBytes(FixtureDir() + "/remote/level_0.qpak");
}

class PackageTest : public ContentTest {
protected:
    // The base SetUp must come first: it creates the cache folder and registers the types that the
    // second Init relies on.
    void SetUp() override {
        ContentTest::SetUp();
        server.Serve("level_0.qpak", DemoPackage());
        Init(FixtureDir(), server.BaseUrl());
    }
    // Also true for an empty folder, so it proves that no partial file is left, not that the
    // package arrived.
    bool CacheHoldsOnlyTheCatalogedPackage() {
        for (const auto& item : fs::directory_iterator(cache)) {
            if (item.path().filename() != "level_0.qpak") {
                return false;
            }
        }
        return true;
    }
    bool CacheIsEmpty() { return fs::is_empty(cache); }

    // Built before SetUp asks for its address and destroyed after TearDown, so it outlives the
    // asset system's downloads.
    LoopbackServer server;
};

TEST_F(PackageTest, DemoPackageMatchesItsSourceFolderAndCatalog) {
    // Packing has to give the same bytes for the same folder, or this comparison could not hold.
    const auto packed = PackageArchive::PackFolder(FixtureDir() + "/package-src/level_0");
    EXPECT_EQ(packed, DemoPackage()) << "run content/tools/build_demo_content.py";
    const PackageInfo* info = Assets::Catalog().FindPackage("level_0");
    ASSERT_NE(info, nullptr);
    // Downloads are checked against these catalog values, so a stale size or hash would make a
    // good package fail.
    EXPECT_EQ(info->size, static_cast<std::int64_t>(packed.size()));
    EXPECT_EQ(info->sha256, Sha256::HexOf(packed));
}

TEST_F(PackageTest, LocationsAndDownloadSizeBeforeAndAfterTheDownload) {
    auto locations = Assets::LoadResourceLocationsAsync("LevelTemplate_0").WaitForCompletion();
    ASSERT_EQ(locations.size(), 1u);
    EXPECT_EQ(locations[0].package, "level_0");
    EXPECT_TRUE(Assets::LoadResourceLocationsAsync("Level_99").WaitForCompletion().empty());
    // The level's config lies outside the package, so it needs no download, while its template
    // needs the whole archive.
    EXPECT_EQ(Assets::GetDownloadSizeAsync("Level_0").WaitForCompletion(), 0);
    EXPECT_EQ(Assets::GetDownloadSizeAsync("LevelTemplate_0").WaitForCompletion(),
              static_cast<std::int64_t>(DemoPackage().size()));
    // An unknown key is an error here, whereas the location query above answers it with an empty
    // list.
    auto unknown = Assets::GetDownloadSizeAsync("Level_99");
    unknown.WaitForCompletion();
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);

    auto download = Assets::DownloadDependenciesAsync("LevelTemplate_0");
    std::vector<float> progress;
    ASSERT_TRUE(StepUntil([&] {
        // Sampled before IsDone is asked, so the last entry is the progress reported on the pass
        // that ends the wait.
        progress.push_back(download.PercentComplete());
        return download.IsDone();
    }));
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(Assets::GetDownloadSizeAsync("LevelTemplate_0").WaitForCompletion(), 0);
    // The location and size queries made no request of their own; only the download did.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(CacheHoldsOnlyTheCatalogedPackage());

    // The package's own catalog now answers for its keys.
    EXPECT_EQ(Assets::LoadResourceLocationsAsync("LevelPicture_0").WaitForCompletion().size(), 1u);
}

TEST_F(PackageTest, APackageDownloadsOnceAndIsFoundOfflineOnTheNextRun) {
    auto download = Assets::DownloadDependenciesAsync("LevelTemplate_0", true);
    // Started while the first download is still under way; it shares that download, which is why
    // the server sees one request.
    auto again = Assets::DownloadDependenciesAsync("LevelTemplate_0");
    // Taken now because the first handle releases itself at the end and can't be asked for its
    // status then.
    auto done = download.Task();
    ASSERT_TRUE(StepUntil([&] { return done.IsCompleted() && again.IsDone(); }));
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_FALSE(download.IsValid());  // released by itself when it ended
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(server.Requests(), 1);

    // Next run: no source at all, the cached package still loads.
    Assets::Shutdown();
    Init(FixtureDir(), "http://127.0.0.1:1/nowhere");
    EXPECT_TRUE(Assets::IsPackageCached("level_0"));
    EXPECT_EQ(Assets::GetDownloadSizeAsync("LevelTemplate_0").WaitForCompletion(), 0);
    auto level = Assets::InstantiateAsync("LevelTemplate_0").WaitForCompletion();
    ASSERT_TRUE(level);
    // The Level builder makes one child per item of the package's JSON file, in file order, so
    // these checks show that the cached archive was really read.
    ASSERT_EQ(level->ChildCount(), 2u);
    EXPECT_EQ(level->GetChild(0).Name(), "Cat");
    EXPECT_EQ(level->GetChild(1).GetTransform().LocalPosition().y, 1.0f);
    auto picture = Assets::LoadAssetAsync<Sprite>("LevelPicture_0").WaitForCompletion();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->texture->width, 48);
    EXPECT_EQ(picture->pixelsPerUnit, 16.0f);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(PackageTest, LoadingAKeyOfAMissingPackageDownloadsItFirst) {
    // Nothing asks for the download explicitly: the instantiation has to fetch the package before
    // it can run the builder.
    auto level = Assets::InstantiateAsync("LevelTemplate_0");
    ASSERT_TRUE(StepUntil([&] { return level.IsDone(); }));
    ASSERT_EQ(level.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(level.Result()->Name(), "Level");
    EXPECT_TRUE(Assets::IsPackageCached("level_0"));
}

TEST_F(PackageTest, TruncatedOrTamperedDownloadsFailAndLeaveNoPackage) {
    auto tampered = DemoPackage();
    // Flipping bits in one byte keeps the size right, so only the hash can reveal this case; the
    // next two change the length.
    tampered[tampered.size() / 2] ^= 0x5a;
    auto truncated = DemoPackage();
    truncated.resize(truncated.size() - 100);
    auto longer = DemoPackage();
    longer.push_back(0);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"tampered", tampered}, {"truncated", truncated}, {"longer", longer}, {"missing", {}}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        if (std::string(name) == "missing") {
            // The extra path segment matches no route of the server, so the request ends in a 404.
            // This case comes last because the changed source stays in force.
            Init(FixtureDir(), server.BaseUrl() + "/absent");
        } else {
            // Replaces the bytes of the previous case. That works only because a failed download
            // leaves nothing in the cache to be used instead.
            server.Serve("level_0.qpak", bytes);
        }
        auto download = Assets::DownloadDependenciesAsync("LevelTemplate_0");
        auto task = download.Task();
        ASSERT_TRUE(StepUntil([&] { return download.IsDone(); }));
        EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
        EXPECT_TRUE(task.IsFaulted());
        EXPECT_TRUE(CacheIsEmpty());
        EXPECT_FALSE(Assets::IsPackageCached("level_0"));
        // A failed download must not make the package count as present, so there is still
        // something to fetch.
        EXPECT_GT(Assets::GetDownloadSizeAsync("LevelTemplate_0").WaitForCompletion(), 0);
        // A load of the package's key fails the same way and builds nothing.
        EXPECT_FALSE(Assets::InstantiateAsync("LevelTemplate_0").WaitForCompletion());
    }
}

TEST_F(PackageTest, ACachedPackageThatNoLongerMatchesIsRemovedNotLoaded) {
    const std::string path = cache + "/level_0.qpak";
    auto damaged = DemoPackage();
    damaged[10] ^= 1;
    // Written after Init, with the right name and size but one flipped bit, so the mismatch has to
    // be found when the package is needed.
    File::WriteAllBytes(path, damaged);
    // The server offers only an empty file, so a fresh download can't quietly replace the damaged
    // one and let the load succeed.
    server.Serve("level_0.qpak", {});
    auto load = Assets::LoadAssetAsync<Sprite>("LevelPicture_0");
    EXPECT_EQ(load.WaitForCompletion(), nullptr);  // unknown until its package opens
    auto level = Assets::InstantiateAsync("LevelTemplate_0");
    EXPECT_FALSE(level.WaitForCompletion());
    EXPECT_FALSE(File::Exists(path));
}

// A content folder of our own whose single package names a path outside the package.
TEST_F(PackageTest, PackagesWhoseCatalogLeavesThePackageAreRejected) {
    const std::string root = FreshFolder("content-" + TestName());
    std::map<std::string, std::vector<std::uint8_t>> files;
    const std::string inner =
        R"({"entries": [{"key": "Escape", "type": "Binary", "file": "../../secret.txt"}]})";
    files["catalog.json"] = std::vector<std::uint8_t>(inner.begin(), inner.end());
    files["level.json"] = {'{', '}'};
    // The outer catalog below carries this archive's true size and hash, so the download itself
    // passes and only the path in the inner catalog can cause the rejection.
    const auto archive = PackageArchive::Pack(files);
    File::WriteAllText(
        root + "/catalog.json",
        R"({"entries": [{"key": "Bad", "type": "Template", "builder": "Level", "package": "bad", "file": "level.json"}],
                           "packages": [{"name": "bad", "size": )" +
            std::to_string(archive.size()) + R"(, "sha256": ")" + Sha256::HexOf(archive) + R"("}]})");
    server.Serve("bad.qpak", archive);
    Init(root, server.BaseUrl());

    auto download = Assets::DownloadDependenciesAsync("Bad");
    ASSERT_TRUE(StepUntil([&] { return download.IsDone(); }));
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    // The type tells a malformed package from a failed transfer, which the tests below expect as
    // an IOException.
    EXPECT_THROW(download.Task().GetResult(), FormatException);
    EXPECT_TRUE(CacheIsEmpty());
    EXPECT_TRUE(Assets::LoadResourceLocationsAsync("Escape").WaitForCompletion().empty());
}

// A download can always be abandoned: against a server that sends nothing (or a byte at a time) a
// waiting load fails at the download's deadline, and shutting the asset system down stops a
// running download at once and removes its partial file.
TEST_F(PackageTest, DownloadsFromStalledOrSlowServersCanBeAbandoned) {
    // The slow mode matters on its own: a byte arrives every 100 ms, so a limit on silence alone
    // would not end the download, only one on its total time.
    for (const char* mode : {"stall", "slow"}) {
        SCOPED_TRACE(mode);
        Init(FixtureDir(), server.BaseUrl(mode), 0.3);
        auto download = Assets::DownloadDependenciesAsync("LevelTemplate_0");
        // Blocks without stepping frames, so the deadline has to work while the main thread waits.
        download.WaitForCompletion();
        ASSERT_EQ(download.Status(), AsyncOperationStatus::Failed);
        try {
            std::rethrow_exception(download.OperationException());
        } catch (const IOException& error) {
            EXPECT_EQ(error.Message(), "Failed to download package 'level_0': it took longer than 0.3 s");
        }
        EXPECT_TRUE(CacheIsEmpty());

        // Without the timeout argument the default deadline applies, so the download is still
        // running when Shutdown is called.
        Init(FixtureDir(), server.BaseUrl(mode));
        auto running = Assets::DownloadDependenciesAsync("LevelTemplate_0");
        ASSERT_TRUE(StepUntil([&] { return !CacheIsEmpty(); }));  // the partial file is there
        player.StepFrames(5);
        EXPECT_FALSE(running.IsDone());
        // TearDown calls Shutdown again after the last pass, so a repeated call has to be
        // harmless.
        Assets::Shutdown();
        EXPECT_EQ(running.Status(), AsyncOperationStatus::Failed);
        EXPECT_TRUE(CacheIsEmpty());
    }
    // The server gives up after 20 s, far beyond the 0.3 s deadline, so a count above 0 means that
    // a client hung on.
    EXPECT_EQ(server.GaveUp(), 0) << "a client waited until the server stopped by itself";
}

TEST_F(PackageTest, FailedDownloadsNameTheAddressAndTheFailure) {
    const std::string missing = server.BaseUrl() + "/absent";
    const std::string refused = "http://127.0.0.1:1/packages";
    // One source answers with an error status, the other accepts no connection; both messages must
    // carry the full address of the package file.
    for (const auto& [source, reason] : {std::pair{missing, std::string("HTTP status 404")},
                                         std::pair{refused, std::string("Could not establish connection")}}) {
        Init(FixtureDir(), source);
        auto download = Assets::DownloadDependenciesAsync("LevelTemplate_0");
        download.WaitForCompletion();
        try {
            std::rethrow_exception(download.OperationException());
        } catch (const IOException& error) {
            EXPECT_EQ(error.Message(), "Failed to download '" + source + "/level_0.qpak': " + reason);
        }
    }
}

TEST_F(PackageTest, PartialFilesOfKilledDownloadsAreRemoved) {
    // The leftovers are dated an hour back so that they count as parts of an earlier run.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::string> leftovers = {"level_0.qpak.part-0b5a8e2c-4d1f-4b6a-9c3e-7f2d1a0b9c8d",
                                                "other.qpak.part-1b5a8e2c-4d1f-4b6a-9c3e-7f2d1a0b9c8d"};
    for (const auto& name : leftovers) {
        File::WriteAllText(cache + "/" + name, "partial");
        fs::last_write_time(cache + "/" + name, earlier);
    }
    // Just as old, but not named like a package's part file, so age alone must not get a file
    // deleted.
    File::WriteAllText(cache + "/notes.part-x", "kept");
    fs::last_write_time(cache + "/notes.part-x", earlier);
    // At start, every part of an earlier run goes.
    Init(FixtureDir(), server.BaseUrl());
    EXPECT_FALSE(File::Exists(cache + "/" + leftovers[0]));
    EXPECT_FALSE(File::Exists(cache + "/" + leftovers[1]));
    EXPECT_TRUE(File::Exists(cache + "/notes.part-x"));

    // After a download, the stale parts of its package go too.
    File::WriteAllText(cache + "/" + leftovers[0], "partial");
    // Created after Init, so the sweep at start has already passed and only the one after the
    // download can remove it.
    fs::last_write_time(cache + "/" + leftovers[0], earlier);
    auto download = Assets::DownloadDependenciesAsync("LevelTemplate_0");
    ASSERT_TRUE(StepUntil([&] { return download.IsDone(); }));
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(File::Exists(cache + "/" + leftovers[0]));
    EXPECT_TRUE(File::Exists(cache + "/level_0.qpak"));
}

}  // namespace
