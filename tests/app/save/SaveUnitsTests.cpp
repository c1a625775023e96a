// The tutorial part's save unit, the web portal's save manager with a storage double, and the
// installers of the save side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/save/PlaygamaSaveLoadManager.h"
#include "app/save/ProjectSaveSystemInstaller.h"
#include "app/save/SaveLoadInstaller.h"
#include "app/save/TutorialSaveLoad.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/save/AutoSaver.h"
#include "framework/variables/IProgressVariables.h"
#include "tests/app/save/SaveRun.h"
#include "tests/framework/save/BinaryTestSupport.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace app {
namespace {

using framework::testing::Bytes;
using framework::testing::Encode;

// Keeps every part it is handed, so a test can check both how often that happened and which object
// came. `completed` is the answer the save unit gets when it asks.
class TutorialService : public tutorial::ITutorialService {
public:
    void Initialize(std::shared_ptr<tutorial::TutorialProgressData> progressData) override {
        initialized.push_back(progressData);
    }
    bool IsMainTutorialCompleted() const override { return completed; }
    bool IsMainTutorialStarted() const override { return false; }
    bool IsTutorialEnabled() const override { return true; }
    bool IsTutorialCompleted(std::string_view) const override { return false; }

    std::vector<std::shared_ptr<tutorial::TutorialProgressData>> initialized;
    bool completed = false;
};

class SaveUnitsTest : public framework::testing::SaveFolderTest {
protected:
    engine::LogCapture log_;
};

// Follows the tutorial part through creation, a save, disposal of the unit, and a second run that
// reads the file back.
TEST_F(SaveUnitsTest, TutorialUnitCreatesItsPartAndStoresTheMainTutorialAtEachSave) {
    testing::SaveRun run;
    run.Load();
    auto service = std::make_shared<TutorialService>();
    {
        TutorialSaveLoad unit(run.progress, service);
        // Constructing the unit must not hand anything over yet; that waits for Initialize.
        EXPECT_TRUE(service->initialized.empty());
        unit.Initialize();  // the record is cached: it arrives at once
        auto record = run.Player();
        ASSERT_NE(record->TutorialProgressData, nullptr);
        EXPECT_FALSE(record->TutorialProgressData->IsMainTutorialCompleted);
        EXPECT_TRUE(record->TutorialProgressData->Flags->empty());
        ASSERT_EQ(service->initialized.size(), 1u);
        // Compares pointers: the service has to get the record's own part, since a change made to
        // a copy would never be saved.
        EXPECT_EQ(service->initialized[0], record->TutorialProgressData);

        // The flag changes only in the service. It reaches the record when the save asks the unit
        // to write its part.
        service->completed = true;
        run.saveLoad.SaveProgress();
        EXPECT_TRUE(record->TutorialProgressData->IsMainTutorialCompleted);
        unit.Dispose();
        // With the service now saying false, a unit still registered would overwrite the stored
        // true at the next save. The value staying true shows that Dispose detached it.
        service->completed = false;
        run.saveLoad.SaveProgress();
        EXPECT_TRUE(record->TutorialProgressData->IsMainTutorialCompleted);
    }

    // The next start reads the completed part and hands that very part over.
    testing::SaveRun next;
    // The saved part says completed, so this load does not reset it although tutorials are
    // enabled.
    next.Load();
    auto nextService = std::make_shared<TutorialService>();
    TutorialSaveLoad nextUnit(next.progress, nextService);
    nextUnit.Initialize();
    ASSERT_EQ(nextService->initialized.size(), 1u);
    EXPECT_TRUE(nextService->initialized[0]->IsMainTutorialCompleted);
    EXPECT_EQ(nextService->initialized[0], next.Player()->TutorialProgressData);
}

TEST_F(SaveUnitsTest, TutorialUnitGivesAPartWithoutFlagsAnEmptyMap) {
    testing::SaveRun run;
    run.Load();
    auto record = run.Player();
    record->TutorialProgressData = std::make_shared<tutorial::TutorialProgressData>();
    // Sets up a part that exists but has no map, which is a different case from the missing part
    // in the test above.
    record->TutorialProgressData->Flags = nullptr;
    auto service = std::make_shared<TutorialService>();
    TutorialSaveLoad unit(run.progress, service);
    unit.Initialize();
    ASSERT_NE(record->TutorialProgressData->Flags, nullptr);
    ASSERT_EQ(service->initialized.size(), 1u);
    // The same map must be seen from both sides, so flags set through the service land in the
    // record.
    EXPECT_EQ(service->initialized[0]->Flags, record->TutorialProgressData->Flags);
}

// A minimal record for the portal tests. When no key is given it is stored under its type name,
// "Counter", as the lookups below show.
struct Counter {
    std::int32_t Value = 0;
    // `Self` is a template parameter so that one function serves both a const record being written
    // and a mutable one being read.
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Value", self.Value);
    }
};

// The portal manager over a storage that serves bytes by key, or fails when it has none.
class StorageDouble : public PlaygamaSaveLoadManager {
public:
    using PlaygamaSaveLoadManager::PlaygamaSaveLoadManager;
    engine::Task<framework::ProgressBytes> ReadFromStorage(std::string key) override {
        // Recorded before the lookup, so failed reads are counted as well as successful ones.
        reads.push_back(key);
        if (auto* bytes = stored.Find(key)) {
            return engine::Task<framework::ProgressBytes>::FromResult(*bytes);
        }
        // With nothing stored the base class answers, and its read fails. That drives the
        // manager's real failure path instead of an imitated one.
        return PlaygamaSaveLoadManager::ReadFromStorage(key);
    }
    framework::OrderedDictionary<std::string, framework::ProgressBytes> stored;
    std::vector<std::string> reads;
};

class CounterWriter : public framework::IProgressWriterT<Counter> {
public:
    void WriteProgress(Counter& data) override {
        if (fail) {
            // Fails before `data` is touched, so the record keeps its earlier value.
            throw engine::InvalidOperationException("counter writer failed");
        }
        data.Value = value;
    }
    std::int32_t value = 0;
    bool fail = false;
};

TEST_F(SaveUnitsTest, PortalManagerCachesWhatItReadsAndWhatAFailedReadGives) {
    auto progress = std::make_shared<framework::ProgressManager>();
    StorageDouble portal(progress, std::make_shared<framework::BinaryProgressSerializer>());
    Counter seven;
    seven.Value = 7;
    portal.stored.Set("Stored", Encode(seven));

    auto first = portal.GetProgressAsync<Counter>("Stored").GetResult();
    EXPECT_EQ(first->Value, 7);
    // The same pointer comes back and `reads` still has one entry, so the second call was answered
    // from the cache.
    EXPECT_EQ(portal.GetProgressAsync<Counter>("Stored").GetResult(), first);
    EXPECT_EQ(portal.reads, std::vector<std::string>{"Stored"});

    // Nothing stored: the unsupported read is logged, and the caller and the cache share one record.
    auto fresh = portal.GetProgressAsync<Counter>().GetResult();
    // A failed read still gives the caller a usable new record instead of null or an exception.
    ASSERT_NE(fresh, nullptr);
    std::shared_ptr<Counter> cached;
    ASSERT_TRUE(progress->TryGetProgress<Counter>("Counter", cached));
    EXPECT_EQ(cached, fresh);
    EXPECT_EQ(portal.reads.back(), "Counter");
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Exception, "Failed to read 'Counter' from the portal storage"));
    EXPECT_EQ(portal.GetProgressAsync<Counter>().GetResult(), fresh);
    // One read for "Stored" and one for "Counter" after four requests: the record made after the
    // failure is cached too, so the storage is not asked again.
    EXPECT_EQ(portal.reads.size(), 2u);

    // This manager offers only the asynchronous read; the synchronous one and the deletion of all
    // files throw.
    EXPECT_THROW(portal.GetProgress<Counter>(), engine::NotImplementedException);
    EXPECT_THROW(portal.DeleteAllSaveFiles(), engine::NotImplementedException);
}

TEST_F(SaveUnitsTest, PortalSavesRunDetachedAndLogTheirFailure) {
    auto progress = std::make_shared<framework::ProgressManager>();
    StorageDouble portal(progress, std::make_shared<framework::BinaryProgressSerializer>());
    CounterWriter writer;
    writer.value = 5;
    progress->RegisterWriter<Counter>(&writer);

    portal.Save<Counter>();
    std::shared_ptr<Counter> saved;
    // Nothing was loaded beforehand, so the save itself had to create the record and cache it
    // before the writer could put 5 in it.
    ASSERT_TRUE(progress->TryGetProgress<Counter>("Counter", saved));
    EXPECT_EQ(saved->Value, 5);

    writer.fail = true;
    log_.Clear();
    // Save returns no task, so a failure can show up only in the log. SaveAsync, given the same
    // failing writer, hands it back in a faulted task instead.
    EXPECT_NO_THROW(portal.Save<Counter>());
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "counter writer failed"));
    EXPECT_TRUE(portal.SaveAsync<Counter>().IsFaulted());
    // `writer` is a local registered by address, so it is removed before it goes out of scope.
    progress->UnregisterWriter<Counter>(&writer);
}

TEST_F(SaveUnitsTest, InstallersRegisterTheSaveSide) {
    engine::Player player;
    auto& scope = engine::GameObject::Create("ApplicationScope");
    auto& system = scope.AddComponent<ProjectSaveSystemInstaller>();
    auto& saves = scope.AddComponent<SaveLoadInstaller>();
    EXPECT_TRUE(system.autoSaveOptions->autoStart);
    EXPECT_EQ(system.autoSaveOptions->saveIntervalSeconds, 60);
    EXPECT_FALSE(system.autoSaveOptions->enableLog);

    engine::ContainerBuilder builder;
    system.Configure(builder);
    saves.Configure(builder);
    // The save unit is built from the tutorial settings, so the test supplies them before the
    // container is built.
    builder.RegisterInstance(std::make_shared<tutorial::TutorialSettings>());
    auto container = builder.Build();
    auto unit = container->Resolve<framework::IScriptableSaveLoad>();
    // Resolving by interface must give the game's own unit, so the concrete type is checked.
    ASSERT_NE(dynamic_cast<QuillorySaveLoad*>(unit.get()), nullptr);
    auto variables = container->Resolve<framework::IProgressVariables>();
    ASSERT_NE(variables, nullptr);
    // Nothing here starts the saver by hand; the autoStart option checked above has to have done
    // it.
    EXPECT_TRUE(container->Resolve<framework::AutoSaver>()->IsStarted());

    unit->LoadProgress().GetResult();
    // Gives the variables file something to hold. The player record stays without any part filled,
    // hence the short fixed bytes expected below.
    variables->SetBool("Seen", true);
    unit->SaveProgress();
    EXPECT_EQ(FileBytes("PlayerProgress.save"),
              (Bytes{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(FileBytes("ProgressVariables.save").empty());
    container->Dispose();
}

}  // namespace
}  // namespace app
