/*
 * Checks loads by key and by label, from the request to the last release, against the demo
 * content. A load is requested first and finishes when a frame is stepped or the caller blocks on
 * it; its result then arrives through the handle, a task or a callback. Successful loads add to a
 * reference count per key, which the tests read back after releases and failures. Sprite loads are
 * also checked for their rectangle, border and pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetTypes.h"
#include "engine/async/Task.h"
#include "engine/base/File.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;
using namespace contenttest;

namespace {

using AssetLoadTest = ContentTest;

// Takes the handle by value, so the coroutine keeps its own copy while suspended. A failed load
// throws at the co_await, which skips the member access and faults the returned task.
Task<std::string> ReadVersion(AsyncOperationHandle<std::shared_ptr<BalanceVersion>> handle) {
    auto version = co_await handle;
    co_return version->versionHash;
}

TEST_F(AssetLoadTest, LoadsOfOneKeyShareOneObjectAndCountReferences) {
    auto first = Assets::LoadAssetAsync<DemoBalance>("DemoBalance");
    auto second = Assets::LoadAssetAsync<DemoBalance>("DemoBalance");
    // The request alone does not finish the load; the frame stepped next does.
    EXPECT_FALSE(first.IsDone());
    player.StepFrame();
    ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(first.PercentComplete(), 1.0f);
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 2);

    // Both handles refer to one object but hold a reference each, so releasing the first
    // invalidates that handle and leaves the second usable.
    EXPECT_TRUE(Assets::Release(first));
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(Assets::Release(first));  // a released handle gives nothing back twice
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 1);
    EXPECT_TRUE(second.IsValid());
    EXPECT_EQ(second.Result()->rewardSteps, 4);

    // Releasing by the object drops the reference of the load that returned it.
    EXPECT_TRUE(Assets::Release(*second.Result()));
    // The release above went through the object, not the handle, yet it used up the reference this
    // handle stood for.
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
}

TEST_F(AssetLoadTest, DataAssetsTakeDeclaredDefaultsForMissingMembers) {
    auto balance = Assets::LoadAssetAsync<DemoBalance>("DemoBalance").WaitForCompletion();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->rewardSteps, 4);
    EXPECT_EQ(balance->title, "Untitled");
    EXPECT_EQ(balance->Name(), "DemoBalance");
}

TEST_F(AssetLoadTest, AsyncCallersResumeAtUpdateTiming) {
    auto task = ReadVersion(Assets::LoadAssetAsync<BalanceVersion>("BalanceVersion"));
    EXPECT_FALSE(task.IsCompleted());
    // The awaiting coroutine is resumed within this frame, so the task is complete as soon as the
    // step returns.
    player.StepFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult(), "demo-1");
}

TEST_F(AssetLoadTest, FailedLoadsFaultTheTaskAndGiveNullWhenBlocking) {
    LogCapture log;
    struct Case {
        const char* key;
        bool wrongType;
    };
    // The first key is not in the catalog; the second exists but holds a different type. Blocking
    // callers see null for both, and the kind of exception tells them apart.
    for (const Case& c : {Case{"NoSuchKey", false}, Case{"DemoBalance", true}}) {
        SCOPED_TRACE(c.key);
        auto blocking = Assets::LoadAssetAsync<BalanceVersion>(c.key);
        EXPECT_EQ(blocking.WaitForCompletion(), nullptr);
        EXPECT_EQ(blocking.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(blocking.OperationException(), nullptr);

        // Loads the same key again, this time awaited: the error that the blocking call kept in
        // its handle is thrown into the coroutine here.
        auto task = ReadVersion(Assets::LoadAssetAsync<BalanceVersion>(c.key));
        player.StepFrame();
        ASSERT_TRUE(task.IsFaulted());
        if (c.wrongType) {
            EXPECT_THROW(task.GetResult(), InvalidCastException);
        } else {
            EXPECT_THROW(task.GetResult(), InvalidKeyException);
        }
    }
    // A failed typed load keeps no reference behind.
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
}

TEST_F(AssetLoadTest, LabelLoadsComeInCatalogOrderWithACallbackEach) {
    std::vector<std::string> seen;
    // The callback captures the vector by reference, so the vector has to outlive the frame that
    // runs it.
    auto handle = Assets::LoadAssetsAsync<Sprite>(
        "PetIcons", [&seen](const std::shared_ptr<Sprite>& sprite) { seen.push_back(sprite->Name()); });
    player.StepFrame();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(seen, (std::vector<std::string>{"PetIcon_Cat", "PetIcon_Dog"}));
    ASSERT_EQ(handle.Result().size(), 2u);
    EXPECT_EQ(Assets::ReferenceCount("PetIcon_Cat"), 1);
    // One release of the list handle gives back the reference of each sprite it loaded.
    Assets::Release(handle);
    EXPECT_EQ(Assets::ReferenceCount("PetIcon_Cat"), 0);
    EXPECT_EQ(Assets::ReferenceCount("PetIcon_Dog"), 0);
}

TEST_F(AssetLoadTest, LabelsThatAreUnknownFailAndEmptyOnesLoadNothing) {
    auto unknown = Assets::LoadAssetsAsync<ContentObject>("NoSuchLabel");
    auto empty = Assets::LoadAssetsAsync<ContentObject>("");
    auto declared = Assets::LoadAssetsAsync<ContentObject>("ProgressVariable");
    // Only the assets of the requested type are taken from a label.
    auto typed = Assets::LoadAssetsAsync<BalanceVersion>("Balance");
    player.StepFrame();
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
    EXPECT_THROW(unknown.Task().GetResult(), InvalidKeyException);
    EXPECT_EQ(empty.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(empty.Result().empty());
    EXPECT_EQ(declared.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(declared.Result().empty());
    EXPECT_EQ(typed.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(typed.Result().empty());
    // The typed request must pass over assets of another type without leaving a reference on them.
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
}

TEST_F(AssetLoadTest, SpritesAreAtlasRectanglesWithPixelsPerUnitAndPivot) {
    auto cat = Assets::LoadAssetAsync<Sprite>("PetIcon_Cat").WaitForCompletion();
    auto dog = Assets::LoadAssetAsync<Sprite>("PetIcon_Dog").WaitForCompletion();
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(cat->texture, dog->texture);  // one atlas texture
    EXPECT_EQ(cat->texture->width, 64);
    EXPECT_EQ(cat->texture->height, 32);
    // The atlas is 64 pixels wide and the dog's cell is 32, so its cell starts at 32 and fills the
    // right half.
    EXPECT_EQ(dog->rect.x, 32.0f);
    EXPECT_EQ(dog->rect.width, 32.0f);
    EXPECT_EQ(cat->pivot.y, 0.0f);
    EXPECT_EQ(cat->SizeInUnits().x, 1.0f);
    EXPECT_FALSE(cat->HasBorder());
    // The centre of the cat cell is opaque orange, the corner transparent.
    const auto pixel = [&](int x, int y) {
        // Rows are 64 pixels long with four bytes per pixel, so pixel (16, 16) starts at byte (16
        // * 64 + 16) * 4 = 4160. Offset 0 is red and offset 3 is alpha.
        return &cat->texture->rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
    };
    EXPECT_EQ(pixel(16, 16)[0], 240);
    EXPECT_EQ(pixel(16, 16)[3], 255);
    EXPECT_EQ(pixel(0, 0)[3], 0);
}

// A content folder of our own over the demo atlas: a framed sprite, and one whose border is wider
// than its rectangle.
TEST_F(AssetLoadTest, SpriteBordersComeFromTheSettingsAndMustFitTheRectangle) {
    const std::string root = FreshFolder("content-" + TestName());
    // copy_file does not create folders, so the sprites folder has to exist before the copy.
    std::filesystem::create_directories(root + "/sprites");
    std::filesystem::copy_file(ContentDir() + "/sprites/pets.png", root + "/sprites/pets.png");
    File::WriteAllText(root + "/catalog.json", R"({"entries": [
        {"key": "Framed", "type": "Sprite", "file": "sprites/pets.png",
         "settings": {"rect": [0, 0, 32, 32], "border": [4, 2, 8, 6]}},
        {"key": "Overframed", "type": "Sprite", "file": "sprites/pets.png",
         "settings": {"rect": [0, 0, 32, 32], "border": [20, 0, 20, 0]}}]})");
    Init(root);
    auto framed = Assets::LoadAssetAsync<Sprite>("Framed").WaitForCompletion();
    ASSERT_NE(framed, nullptr);
    EXPECT_TRUE(framed->HasBorder());
    // The four settings values 4, 2, 8, 6 go to x, y, z, w in that order.
    EXPECT_EQ(framed->border.x, 4.0f);
    EXPECT_EQ(framed->border.y, 2.0f);
    EXPECT_EQ(framed->border.z, 8.0f);
    EXPECT_EQ(framed->border.w, 6.0f);

    LogCapture log;
    // Its side borders of 20 and 20 need 40 pixels, but the rectangle is 32 wide. The framed
    // sprite above needs 4 + 8 = 12 and fits.
    auto overframed = Assets::LoadAssetAsync<Sprite>("Overframed");
    EXPECT_EQ(overframed.WaitForCompletion(), nullptr);
    EXPECT_EQ(overframed.Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetLoadTest, ALoadReleasedBeforeItFinishesLeavesNoReference) {
    auto handle = Assets::LoadAssetAsync<DemoBalance>("DemoBalance");
    // Taken before the release, because a released handle is no longer valid. The task still
    // completes, with null instead of an error, so an awaiting caller is not left hanging.
    auto task = handle.Task();
    handle.Release();
    player.StepFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult(), nullptr);
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
}

TEST_F(AssetLoadTest, ShutdownFailsPendingOperations) {
    auto handle = Assets::LoadAssetAsync<DemoBalance>("DemoBalance");
    // No frame has been stepped, so the load is still pending. Shutdown has to settle it, or a
    // caller awaiting it would wait forever.
    Assets::Shutdown();
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_THROW(handle.Task().GetResult(), ObjectDisposedException);
}

}  // namespace
