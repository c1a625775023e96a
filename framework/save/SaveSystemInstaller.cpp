/*
 * Fills the container builder with the save system: the options instance first, then a scene
 * object carrying the auto-saver, then singletons bound to their interfaces. The auto-saver is
 * created here, while Configure runs, whereas the singletons are only described to the builder. A
 * small disposable holding a reference to the auto-saver links its cleanup to the scope's.
 */
#include "framework/save/SaveSystemInstaller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/save/AutoSaver.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/FilesManager.h"
#include "framework/save/ProgressManager.h"
#include "framework/save/SaveLoadManager.h"

namespace framework {
namespace {

// The container disposes instances but not scene components; this disposes the auto-saver with
// the scope, unless its object is already gone.
class AutoSaverDisposal : public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(AutoSaverDisposal)
    explicit AutoSaverDisposal(engine::Ref<AutoSaver> saver) : saver_(saver) {}
    void Dispose() override {
        if (AutoSaver* saver = saver_.Get()) {
            saver->Dispose();
        }
    }

private:
    engine::Ref<AutoSaver> saver_;
};

}  // namespace

void SaveSystemInstaller::Configure(engine::ContainerBuilder& builder) {
    // The public field may have been set to null since construction; the default options keep a
    // valid instance for the registration below.
    if (!autoSaveOptions) {
        autoSaveOptions = std::make_shared<AutoSaveOptions>();
    }
    builder.RegisterInstance(autoSaveOptions);

    auto& object = engine::GameObject::Create("AutoSave");
    auto& saver = object.AddComponent<AutoSaver>();
    builder.RegisterComponent(saver).AsSelf().AsImplementedInterfaces();
    builder.RegisterInstance(std::make_shared<AutoSaverDisposal>(engine::Ref<AutoSaver>(saver)));
    object.DontDestroyOnLoad();

    builder.Register<FilesManager>(engine::Lifetime::Singleton).As<IFilesManager>();
    builder.Register<ProgressManager>(engine::Lifetime::Singleton).As<IProgressManager>();
    builder.Register<SaveLoadManager>(engine::Lifetime::Singleton).As<ISaveLoadManager>();
    // The serializer and the stream provider must agree on the form of ProgressData, so replace
    // them as a pair: the text provider, for example, refuses data that is not a string.
    builder.Register<BinaryProgressSerializer>(engine::Lifetime::Singleton).As<IProgressSerializer>();
    builder.Register<BinaryFileStreamProvider>(engine::Lifetime::Singleton)
        .As<IFileStreamProvider, engine::IDisposable>();
}

}  // namespace framework
