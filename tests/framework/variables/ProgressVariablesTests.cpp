/*
 * Exercises the variables service together with its two sources of values, saved records and
 * default assets, and then through a real save file. Records reach the service through
 * ProgressManager's ReadProgress and leave through WriteProgress, while defaults arrive by a
 * callback from the loader. Much of what is checked is order: which source came first, whether a
 * key was already observed, and what still happens after a delete or a dispose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/FilesManager.h"
#include "framework/save/ProgressManager.h"
#include "framework/save/SaveLoadManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariables.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace framework {
namespace {

// The variables service over a real progress manager and a loader of in-memory assets.
struct Variables {
    std::shared_ptr<ProgressManager> progress = std::make_shared<ProgressManager>();
    std::shared_ptr<InMemoryProgressVariableAssets> assets =
        std::make_shared<InMemoryProgressVariableAssets>();
    // Declared after assets because its initializer reads that member. Both point at the same
    // store, so assets added later by a test are there when the loader initializes.
    std::shared_ptr<DefaultProgressVariablesLoader> loader =
        std::make_shared<DefaultProgressVariablesLoader>(assets);

    std::unique_ptr<ProgressVariables> Make() {
        return std::make_unique<ProgressVariables>(progress, loader);
    }
    void AddBool(const std::string& name, bool value) {
        assets->Add("ProgressVariable", std::make_shared<ProgressBoolRef>(name, value));
    }
    // Uses the same label as AddBool, so one load brings in both kinds, and a bool and an int may
    // share a name.
    void AddInt(const std::string& name, std::int32_t value) {
        assets->Add("ProgressVariable", std::make_shared<ProgressIntRef>(name, value));
    }
};

// Keeps the dictionary's own iteration order, which the write-order test depends on. BoolVariables
// must hold a value, as it is dereferenced unchecked.
std::vector<std::string> BoolKeys(const ProgressVariablesData& data) {
    std::vector<std::string> keys;
    for (const auto& entry : *data.BoolVariables) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(ProgressVariablesTest, GetNeverCreatesButObserveDoesAndIsSaved) {
    Variables setup;
    {
        engine::LogCapture quiet;  // no variable assets: the load warns
        setup.loader->Initialize();
    }
    auto variables = setup.Make();
    // The fallback is true so that the result can't be mistaken for a freshly created variable,
    // which would start as false.
    EXPECT_TRUE(variables->GetBool("IsDailyMissionNotification", true));
    EXPECT_FALSE(variables->ContainsBool("IsDailyMissionNotification"));
    EXPECT_EQ(variables->GetInt("DailyMissionIdPopupShown", 1), 1);

    std::vector<bool> seen;
    auto subscription =
        variables->ObserveBool("IsBigLevelChanged", [&](bool value) { seen.push_back(value); });
    // Observing a missing key creates it as false and reports that value at once, before any
    // write.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(variables->ContainsBool("IsBigLevelChanged"));
    EXPECT_FALSE(variables->ContainsInt("IsBigLevelChanged")) << "bools and ints are separate";

    // With null passed in, the write supplies the record itself and returns it.
    auto saved = setup.progress->WriteProgress<ProgressVariablesData>(nullptr);
    EXPECT_EQ(saved->BoolVariables->At("IsBigLevelChanged"), false);
    subscription.Dispose();
}

TEST(ProgressVariablesTest, ObserversHearChangesOnlyAndNothingAfterDelete) {
    Variables setup;
    auto variables = setup.Make();
    // Set before observing, so the first value the observer hears is 5 and not the initial 0.
    variables->SetInt("LastOpenedBigLevelIndex", 5);
    std::vector<std::int32_t> seen;
    auto ints = variables->Observe<std::int32_t>("LastOpenedBigLevelIndex",
                                                 [&](std::int32_t value) { seen.push_back(value); });
    // Writing an equal value is silent: the writes 5, 5, 6 reach the observer as 5, 6.
    variables->SetInt("LastOpenedBigLevelIndex", 5);
    variables->SetInt("LastOpenedBigLevelIndex", 6);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{5, 6}));

    std::vector<bool> flags;
    auto bools = variables->Observe<bool>("Pet_1", [&](bool value) { flags.push_back(value); });
    variables->DeleteBool("Pet_1");
    variables->DeleteBool("Pet_1");  // absent: nothing happens
    // This makes a new variable under the old key. The earlier observer belonged to the deleted
    // one, so it hears neither the delete nor this write.
    variables->SetBool("Pet_1", true);
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_TRUE(variables->GetBool("Pet_1", false));

    try {
        variables->Observe<float>("Volume", [](float) {});
        FAIL() << "float variables do not exist";
    } catch (const engine::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "Type float is not supported");
    }
    ints.Dispose();
    // The variable behind this subscription was deleted above, so this also covers disposing after
    // a delete.
    bools.Dispose();
}

// The record holds one bool and one int that also have differing defaults, while "Shared" exists
// only as defaults. Both orders must end alike: for DailyMissionIdPopupShown the saved 4 beats the
// default 1, and "Shared" still gets true and 7.
TEST(ProgressVariablesTest, SavedValuesWinOverDefaultsInEitherOrder) {
    auto record = std::make_shared<ProgressVariablesData>();
    record->BoolVariables->Set("IsBigLevelChanged", true);
    record->IntVariables->Set("DailyMissionIdPopupShown", 4);

    for (bool defaultsFirst : {true, false}) {
        engine::Player player;
        Variables setup;
        setup.AddBool("IsBigLevelChanged", false);
        setup.AddBool("Shared", true);
        setup.AddInt("Shared", 7);
        // The suffix is dropped from the key, so this default competes with the saved
        // DailyMissionIdPopupShown.
        setup.AddInt("DailyMissionIdPopupShown(Copy)", 1);
        if (defaultsFirst) {
            setup.loader->Initialize();
        }
        auto variables = setup.Make();
        EXPECT_TRUE(setup.progress->ReadProgress<ProgressVariables>(record).IsCompleted());
        EXPECT_TRUE(variables->IsInitialized());
        if (!defaultsFirst) {
            setup.loader->Initialize();
            // The service registered its callback before the load, so the defaults arrive only as
            // frames run. In the other order the loader has already finished and no frame is
            // needed.
            player.StepFrames(2);
        }
        EXPECT_TRUE(variables->GetBool("IsBigLevelChanged", false)) << defaultsFirst;
        EXPECT_EQ(variables->GetInt("DailyMissionIdPopupShown", 0), 4) << defaultsFirst;
        EXPECT_TRUE(variables->GetBool("Shared", false)) << defaultsFirst;
        EXPECT_EQ(variables->GetInt("Shared", 0), 7) << defaultsFirst;
    }
}

TEST(ProgressVariablesTest, AnObservedKeyIgnoresALaterDefault) {
    engine::Player player;
    Variables setup;
    setup.AddBool("IsMoveToPetCollectionNotificationActive", true);
    auto variables = setup.Make();
    std::vector<bool> seen;
    // Observing creates the key as false before the defaults arrive. From then on it counts as
    // existing, so the default true neither replaces it nor reaches the observer.
    auto subscription = variables->ObserveBool("IsMoveToPetCollectionNotificationActive",
                                               [&](bool value) { seen.push_back(value); });
    setup.loader->Initialize();
    player.StepFrames(2);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(variables->IsInitialized()) << "defaults do not initialize";
    subscription.Dispose();
}

TEST(ProgressVariablesTest, RecordsWithMissingMembersAndNullRecords) {
    Variables setup;
    auto variables = setup.Make();
    auto partial = std::make_shared<ProgressVariablesData>();
    partial->BoolVariables->Set("A", true);
    // Imitates a record read from a file that stored only the bool member.
    partial->IntVariables.reset();
    setup.progress->ReadProgress<ProgressVariables>(partial).GetResult();
    EXPECT_TRUE(variables->GetBool("A", false));
    ASSERT_TRUE(partial->IntVariables.has_value()) << "the reader makes what is missing";
    EXPECT_TRUE(partial->IntVariables->empty());

    Variables other;
    auto fresh = other.Make();
    // The record type is spelled out because nullptr gives the compiler nothing to deduce it from.
    other.progress->ReadProgress<ProgressVariables, ProgressVariablesData>(nullptr).GetResult();
    EXPECT_FALSE(fresh->IsInitialized());
}

TEST(ProgressVariablesTest, WritesInCreationOrderAndDisposeUnregisters) {
    Variables setup;
    auto variables = setup.Make();
    for (const char* key : {"a", "b", "c"}) {
        variables->SetBool(key, true);
    }
    variables->DeleteBool("b");
    // Deleting "b" frees the middle slot and "d" fills it, so the saved order is a, d, c and not
    // a, c, d.
    variables->SetBool("d", false);  // takes b's slot

    ProgressVariablesData data;
    // An entry the service doesn't know; it must be gone after the write, which replaces the
    // contents instead of merging.
    data.BoolVariables->Set("stale", true);
    // The record lives on the stack, so the pointer gets a deleter that does nothing; the default
    // one would try to free it.
    setup.progress->WriteProgress<ProgressVariablesData>(
        std::shared_ptr<ProgressVariablesData>(&data, [](auto*) {}));
    EXPECT_EQ(BoolKeys(data), (std::vector<std::string>{"a", "d", "c"}));

    variables->Dispose();
    // The disposed service still accepts writes, but it no longer takes part in saving, so "e"
    // never reaches the record.
    variables->SetBool("e", true);
    ProgressVariablesData after;
    setup.progress->WriteProgress<ProgressVariablesData>(
        std::shared_ptr<ProgressVariablesData>(&after, [](auto*) {}));
    EXPECT_TRUE(after.BoolVariables->empty());
}

TEST(DefaultProgressVariablesLoaderTest, KeysDropOnlyATrailingCopySuffix) {
    struct Case {
        const char* name;
        const char* key;
    };
    // One suffix is removed, and only at the very end: "A(Copy)(Copy)" keeps its first copy mark,
    // and a name that is nothing but the suffix gives an empty key.
    for (const auto& c : std::vector<Case>{{"IsBigLevelChanged", "IsBigLevelChanged"},
                                           {"IsBigLevelChanged(Copy)", "IsBigLevelChanged"},
                                           {"A(Copy)B", "A(Copy)B"},
                                           {"A(Copy)(Copy)", "A(Copy)"},
                                           {"(Copy)", ""}}) {
        ProgressBoolRef asset(c.name, false);
        EXPECT_EQ(asset.Key(), c.key) << c.name;
    }
    ProgressIntRef renamed("Old", 1);
    EXPECT_EQ(renamed.Key(), "Old");
    renamed.SetName("New");
    // After a rename, this is the step after which the key must follow the new name.
    renamed.OnAfterDeserialize();
    EXPECT_EQ(renamed.Key(), "New");
}

TEST(DefaultProgressVariablesLoaderTest, CallbacksWaitForTheLoadAndNeverRunAfterDispose) {
    engine::Player player;
    Variables setup;
    setup.AddBool("A", true);
    setup.AddInt("A", 3);
    setup.AddInt("A", 4);  // a later asset with the same key wins
    // A null asset among the loaded ones must not stop the others from being delivered.
    setup.assets->Add("ProgressVariable", nullptr);

    int calls = 0;
    DefaultVariables got;
    setup.loader->OnDefaultsLoaded([&](const DefaultVariables& defaults) {
        ++calls;
        // The copy still refers to the loader's own dictionaries, which is why the disposal below
        // empties it too.
        got = defaults;
    });
    // Frames alone don't start a load, so the waiting callback stays uncalled until Initialize.
    player.StepFrames(3);
    EXPECT_EQ(calls, 0);
    setup.loader->Initialize();
    player.StepFrames(2);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got.Bools->At("A"), true);
    EXPECT_EQ(got.Ints->At("A"), 4);

    setup.loader->OnDefaultsLoaded([&](const DefaultVariables&) { ++calls; });
    EXPECT_EQ(calls, 2) << "at once once loaded";
    setup.loader->Dispose();
    EXPECT_TRUE(got.Bools->empty()) << "disposal empties the shared defaults";

    // Never initialized: one callback is waiting when Dispose comes and another is registered
    // after it. Neither may run, so the count stays at 2.
    auto unloaded = std::make_shared<DefaultProgressVariablesLoader>(setup.assets);
    unloaded->OnDefaultsLoaded([&](const DefaultVariables&) { ++calls; });
    unloaded->Dispose();
    unloaded->OnDefaultsLoaded([&](const DefaultVariables&) { ++calls; });
    player.StepFrames(3);
    EXPECT_EQ(calls, 2);
}

// Covers two ways to fail: a store with nothing under the label, and a label set to fail. Either
// one logs a single warning and counts as finished, so a callback registered afterwards runs at
// once, with no frame stepped.
TEST(DefaultProgressVariablesLoaderTest, AFailedLoadWarnsAndStillCallsBackWithNoDefaults) {
    for (bool unknownLabel : {true, false}) {
        auto assets = std::make_shared<InMemoryProgressVariableAssets>();
        if (!unknownLabel) {
            assets->SetFailing("ProgressVariable");
        }
        DefaultProgressVariablesLoader loader(assets);
        engine::LogCapture log;
        loader.Initialize();
        EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u) << unknownLabel;
        bool called = false;
        loader.OnDefaultsLoaded([&](const DefaultVariables& defaults) {
            called = true;
            EXPECT_TRUE(defaults.Bools->empty());
        });
        // Without this check, a callback that never ran would skip the expectation inside it and
        // the test would pass.
        EXPECT_TRUE(called);
    }
}

class ProgressVariablesSaveTest : public testing::SaveFolderTest {};

// One run of the save system and the variables service over the test's data folder.
struct GameRun {
    std::shared_ptr<ProgressManager> progress = std::make_shared<ProgressManager>();
    std::shared_ptr<BinaryFileStreamProvider> provider = std::make_shared<BinaryFileStreamProvider>();
    // Takes progress and provider, so both must be declared above it. The files manager shares the
    // same provider.
    SaveLoadManager saves{progress, std::make_shared<BinaryProgressSerializer>(), provider,
                          std::make_shared<FilesManager>(provider)};
    std::shared_ptr<DefaultProgressVariablesLoader> loader =
        std::make_shared<DefaultProgressVariablesLoader>(std::make_shared<InMemoryProgressVariableAssets>());
    GameRun() {
        engine::LogCapture quiet;  // no variable assets here: the load warns
        loader->Initialize();
    }
};

// The first run ends with its scope, so the second can get the values only from the file.
TEST_F(ProgressVariablesSaveTest, VariablesRoundTripThroughTheSaveFile) {
    {
        GameRun run;
        // Created before the load, so this time the record reaches a service that is already
        // registered.
        ProgressVariables variables(run.progress, run.loader);
        run.saves.Load<ProgressVariables>(run.saves.GetProgress<ProgressVariablesData>("ProgressVariables"))
            .GetResult();
        variables.SetBool("IsBigLevelChanged", true);
        variables.SetInt("LastOpenedBigLevelIndex", 2);
        run.saves.Save<ProgressVariablesData>("ProgressVariables");
    }
    // The same two variables as in the serializer's worked example, hence the same 70 bytes.
    EXPECT_EQ(FileBytes("ProgressVariables.save").size(), 70u);

    GameRun next;
    auto record = next.saves.GetProgressAsync<ProgressVariablesData>("ProgressVariables").GetResult();
    // Created after the load: it gets the cached record when it registers.
    ProgressVariables variables(next.progress, next.loader);
    EXPECT_TRUE(variables.IsInitialized());
    // The fallbacks here, false and 0, differ from the saved true and 2, so a lost variable would
    // show.
    EXPECT_TRUE(variables.GetBool("IsBigLevelChanged", false));
    EXPECT_EQ(variables.GetInt("LastOpenedBigLevelIndex", 0), 2);
}

}  // namespace
}  // namespace framework
