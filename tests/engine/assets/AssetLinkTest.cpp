// Data assets that point at other data assets by key: the link loads its target first, shares the
// object every other load of that key gets, and holds one reference for the life of its holder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLink.h"
#include "engine/base/JsonFields.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;
using namespace contenttest;

namespace {

struct LinkTarget : ContentObject {
    int value = 0;
};
void from_json(const nlohmann::json& json, LinkTarget& target) {
    ReadField(json, "value", target.value);
}

// A step of a list, as a reward track's steps each name a booster.
struct LinkStep {
    int count = 0;
    AssetLink<LinkTarget> target;
};
void from_json(const nlohmann::json& json, LinkStep& step) {
    ReadField(json, "count", step.count);
    ReadField(json, "target", step.target);
}

struct LinkHolder : ContentObject {
    AssetLink<LinkTarget> target;
    // Typed to the base class, so it can point at another LinkHolder. The cycle cases need that,
    // as a link through target would already be refused for the type of its target.
    AssetLink<ContentObject> any;
    std::vector<LinkStep> steps;
};
void from_json(const nlohmann::json& json, LinkHolder& holder) {
    ReadField(json, "target", holder.target);
    ReadField(json, "any", holder.any);
    ReadField(json, "steps", holder.steps);
}

// Writes a small content folder for each test and opens the asset system on it. One target and one
// holder are good; the other holders each carry one kind of link: null, unknown key, wrong type,
// cyclic, or inside a list.
class AssetLinkTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The names registered here are the ones the catalog entries below give as their type.
        ContentTypes::RegisterData<LinkTarget>("LinkTarget");
        ContentTypes::RegisterData<LinkHolder>("LinkHolder");
        root = FreshFolder("links-" + TestName());
        nlohmann::json entries = nlohmann::json::array();
        // Adds the catalog row and writes the file it names, so the two agree on the key. The
        // temporary stream is closed at the end of its statement.
        auto add = [&](const std::string& key, const std::string& type, const nlohmann::json& body) {
            entries.push_back({{"key", key}, {"type", type}, {"file", key + ".json"}});
            std::ofstream(root + "/" + key + ".json") << body.dump();
        };
        add("Target", "LinkTarget", {{"value", 7}});
        add("Holder", "LinkHolder", {{"target", "Target"}});
        add("Empty", "LinkHolder", {{"target", nullptr}});
        add("Missing", "LinkHolder", {{"target", "NoSuchKey"}});
        // The key exists, but it names a LinkHolder where the link wants a LinkTarget.
        add("WrongType", "LinkHolder", {{"target", "Holder"}});
        add("CycleA", "LinkHolder", {{"any", "CycleB"}});
        add("CycleB", "LinkHolder", {{"any", "CycleA"}});
        add("Self", "LinkHolder", {{"any", "Self"}});
        add("Steps", "LinkHolder",
            {{"steps", {{{"count", 1}, {"target", "Target"}}, {{"count", 2}, {"target", "Target"}}}}});
        // The rows are complete by now, and the temporary stream closes before the next statement,
        // so the whole catalog is on disk when Init runs.
        std::ofstream(root + "/catalog.json") << nlohmann::json{{"entries", entries}}.dump();
        Assets::Shutdown();
        Init(root);
    }

    // Gives the message of a failed load, or "loaded" for any other status, so that a case can
    // compare one string whatever happened.
    std::string LoadError(const std::string& key) {
        auto handle = Assets::LoadAssetAsync<LinkHolder>(key);
        handle.WaitForCompletion();
        if (handle.Status() != AsyncOperationStatus::Failed) {
            return "loaded";
        }
        try {
            // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach the
            // message.
            std::rethrow_exception(handle.OperationException());
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    std::string root;
};

TEST_F(AssetLinkTest, ALinkHoldsTheSharedObjectWhileItsHolderLives) {
    auto targetHandle = Assets::LoadAssetAsync<LinkTarget>("Target");
    auto target = targetHandle.WaitForCompletion();
    ASSERT_NE(target, nullptr);
    auto holderHandle = Assets::LoadAssetAsync<LinkHolder>("Holder");
    auto holder = holderHandle.WaitForCompletion();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->target.Get(), target);
    EXPECT_EQ(holder->target.Key(), "Target");
    EXPECT_EQ(holder->target->value, 7);
    // One reference comes from the direct load above, the other from the link inside the holder.
    EXPECT_EQ(Assets::ReferenceCount("Target"), 2);

    // Released by the asset system but still alive here: the link still counts.
    Assets::Release(holderHandle);
    // The handle may still share the holder, so it is cleared and a frame is stepped. After that
    // the local pointer is what keeps the holder alive.
    holderHandle = {};
    player.StepFrame();  // the finished operations leave the asset system's queue
    EXPECT_EQ(Assets::ReferenceCount("Holder"), 0);
    EXPECT_EQ(Assets::ReferenceCount("Target"), 2);
    // Destroying the holder destroys its link, which takes the count from 2 to 1. The one left
    // belongs to targetHandle.
    holder.reset();
    EXPECT_EQ(Assets::ReferenceCount("Target"), 1);
    Assets::Release(targetHandle);
    EXPECT_EQ(Assets::ReferenceCount("Target"), 0);
}

TEST_F(AssetLinkTest, ALinkLoadsItsTargetFirstAndReleasesItWithTheHolder) {
    auto holderHandle = Assets::LoadAssetAsync<LinkHolder>("Holder");
    auto holder = holderHandle.WaitForCompletion();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->target.IsSet());
    // Nobody loaded the target directly here, so this one reference is the link's own.
    EXPECT_EQ(Assets::ReferenceCount("Target"), 1);
    // A later load of the target gets the object the link holds.
    auto again = Assets::LoadAssetAsync<LinkTarget>("Target");
    EXPECT_EQ(again.WaitForCompletion(), holder->target.Get());
    Assets::Release(again);
    // The local pointer goes first this time, and the holder lives on until the handle and the
    // queue let go of it. The count is therefore read after the frame.
    holder.reset();
    Assets::Release(holderHandle);
    holderHandle = {};
    player.StepFrame();  // the finished operations leave the asset system's queue
    EXPECT_EQ(Assets::ReferenceCount("Target"), 0);

    auto empty = Assets::LoadAssetAsync<LinkHolder>("Empty").WaitForCompletion();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->target.IsSet());
    EXPECT_EQ(empty->target.Key(), "");
}

TEST_F(AssetLinkTest, BadLinksFailTheLoadNamingBothKeys) {
    struct Case {
        const char* key;
        std::string message;
    };
    // A message names the asset whose link is bad, which need not be the one asked for. Loading
    // CycleA first loads CycleB, and it is CycleB's link back to CycleA that closes the loop, so
    // CycleB is the one reported.
    const Case cases[] = {
        {"Missing", "Failed to load 'Missing': its link 'NoSuchKey' is not in the catalog"},
        {"WrongType", "Failed to load 'WrongType': its link 'Holder' is a 'LinkHolder', not a 'LinkTarget'"},
        {"CycleA",
         "Failed to load 'CycleB': its link 'CycleA' leads back to itself (CycleA -> CycleB -> CycleA)"},
        {"Self", "Failed to load 'Self': its link 'Self' leads back to itself (Self -> Self)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LoadError(c.key), c.message);
        // Looks beyond the requested key, because a failing load may already have started on the
        // assets it links to, as CycleA does with CycleB.
        for (const char* key : {"Target", "Holder", "CycleA", "CycleB", "Self", c.key}) {
            EXPECT_EQ(Assets::ReferenceCount(key), 0) << key;
        }
    }
    // Nothing was left half-loaded: the good holder still loads.
    EXPECT_EQ(LoadError("Holder"), "loaded");
}

TEST_F(AssetLinkTest, LinksInsideListsEachHoldAReference) {
    auto handle = Assets::LoadAssetAsync<LinkHolder>("Steps");
    auto holder = handle.WaitForCompletion();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->steps.size(), 2u);
    EXPECT_EQ(holder->steps[0].target.Get(), holder->steps[1].target.Get());
    EXPECT_EQ(holder->steps[1].target->value, 7);
    // The two steps share one object, yet each link counts for itself.
    EXPECT_EQ(Assets::ReferenceCount("Target"), 2);
    // Written back as the key it was read from.
    EXPECT_EQ(nlohmann::json(holder->steps[0].target), "Target");
    // The file of this holder has no "any" member, so the link stays unset and is written as null.
    EXPECT_EQ(nlohmann::json(holder->any), nullptr);
    Assets::Release(handle);
    handle = {};
    holder.reset();
    player.StepFrame();
    EXPECT_EQ(Assets::ReferenceCount("Target"), 0);
}

TEST_F(AssetLinkTest, LinksResolveOnlyInsideALoad) {
    // Turning a key into a link has to load the target, which needs a surrounding load; parsed by
    // hand it throws. Null names no target, so it converts anywhere.
    EXPECT_THROW(nlohmann::json("Target").get<AssetLink<LinkTarget>>(), InvalidOperationException);
    auto none = nlohmann::json(nullptr).get<AssetLink<LinkTarget>>();
    EXPECT_FALSE(none.IsSet());
}

TEST_F(AssetLinkTest, HoldsTakenBeforeAShutdownDropNothingAfterIt) {
    // The handle is a temporary, so the test keeps just the object, and with it the link's hold on
    // Target.
    auto holder = Assets::LoadAssetAsync<LinkHolder>("Holder").WaitForCompletion();
    ASSERT_NE(holder, nullptr);
    Assets::Shutdown();
    Init(root);
    auto target = Assets::LoadAssetAsync<LinkTarget>("Target");
    ASSERT_NE(target.WaitForCompletion(), nullptr);
    // This hold was taken before the shutdown, while the count of 1 belongs to the load made after
    // Init. Matching by key alone would drop the new reference and give 0.
    holder.reset();
    EXPECT_EQ(Assets::ReferenceCount("Target"), 1);
    Assets::Release(target);
}

}  // namespace
