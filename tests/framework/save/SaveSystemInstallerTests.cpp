/*
 * Builds a container from the save installer and follows an automatic save from registration to
 * disk and on to teardown. The installer registers the services, the test adds one save unit, and
 * stepping the player's frames lets the auto-saver's timer fire. Options must be set before
 * Configure, and the unit registered before Build. Disposing the container ends the auto-saver's
 * life.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/save/AutoSaver.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/IFilesManager.h"
#include "framework/save/SaveLoadManager.h"
#include "framework/save/SaveSystemInstaller.h"
#include "tests/framework/save/SaveTestSupport.h"
#include "tests/framework/save/TestSaveLoad.h"

namespace framework {
namespace {

struct Record {
    std::int32_t Value = 0;
    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("Value", self.Value);
    }
};

// The Inject alias names the constructor's parameter type for the container, so the two must
// change together.
class SaveUnit : public testing::TestSaveLoad<Record, Record> {
public:
    using Inject = engine::Inject<ISaveLoadManager>;
    explicit SaveUnit(std::shared_ptr<ISaveLoadManager> saves) : TestSaveLoad(std::move(saves)) {}
};

// Adds no behavior, but its name becomes part of the test's folder name.
class SaveSystemInstallerTest : public testing::SaveFolderTest {};

TEST_F(SaveSystemInstallerTest, RegistersTheSaveSystemAndAStartedAutoSaver) {
    engine::Player player;
    auto& scope = engine::GameObject::Create("Scope");
    auto& installer = scope.AddComponent<SaveSystemInstaller>();
    installer.autoSaveOptions->autoStart = true;
    installer.autoSaveOptions->saveIntervalSeconds = 1;

    engine::ContainerBuilder builder;
    installer.Configure(builder);
    builder.Register<SaveUnit>(engine::Lifetime::Singleton).As<IScriptableSaveLoad>();
    auto container = builder.Build();

    auto saves = container->Resolve<ISaveLoadManager>();
    EXPECT_EQ(saves, container->Resolve<ISaveLoadManager>());
    EXPECT_EQ(container->Resolve<IFilesManager>()->GetFilePathFor("PlayerProgress"),
              PathOf("PlayerProgress.save"));
    auto saver = container->Resolve<AutoSaver>();
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->Name(), "AutoSave");
    EXPECT_TRUE(saver->GetGameObject().IsDontDestroyOnLoad());
    EXPECT_TRUE(saver->IsStarted());

    saves->GetProgress<Record>("PlayerProgress")->Value = 3;
    player.StepFrames(70);  // a bit over one second of frames
    // A load alone leaves an empty file, so content here proves that the timer saved.
    EXPECT_FALSE(FileBytes("PlayerProgress.save").empty());

    // Observes the object without keeping it alive, and must be taken before saver is reset.
    engine::Ref<engine::GameObject> autoSave(saver->GetGameObject());
    saver.reset();
    container->Dispose();
    player.StepFrames(2);  // destroyed at the end of the first, its cancelled timer dropped in the next
    EXPECT_FALSE(autoSave.IsAlive()) << "the scope's disposal destroys the auto-saver";
}

}  // namespace
}  // namespace framework
