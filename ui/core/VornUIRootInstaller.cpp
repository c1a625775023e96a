/*
 * Builds the UI root while the container is still being configured, so the live component can be
 * registered as a ready instance. The disposal object shares the container's lifetime and holds
 * the root by a reference that empties when the root is destroyed, which lets either end go first.
 */
#include "ui/core/VornUIRootInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/base/IDisposable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/di/Lifetime.h"
#include "ui/core/UIRoot.h"
#include "ui/input/UIInputSystem.h"

namespace ui {
namespace {

// Disposes the root with the scope, unless its object is already gone.
class UIRootDisposal : public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(UIRootDisposal)
    explicit UIRootDisposal(engine::Ref<UIRoot> root) : root_(root) {}
    void Dispose() override {
        if (UIRoot* root = root_.Get()) {
            root->Dispose();
        }
    }

private:
    engine::Ref<UIRoot> root_;
};

}  // namespace

void VornUIRootInstaller::Configure(engine::ContainerBuilder& builder) {
    // Checked before anything is instantiated, so this failure leaves no object behind.
    if (!rootTemplate) {
        throw engine::InvalidOperationException("Failed to install the UI root: no root template is set");
    }
    engine::GameObject& object = rootTemplate->Instantiate();
    UIRoot* root = object.GetComponent<UIRoot>();
    if (root == nullptr) {
        // The copy already exists at this point; without this it would stay in the scene after the
        // failed install.
        engine::Object::Destroy(object);
        throw engine::InvalidOperationException("Failed to install the UI root: its template has no UIRoot");
    }
    object.DontDestroyOnLoad();
    builder.RegisterComponent(*root).AsSelf();
    builder.RegisterInstance(std::make_shared<UIRootDisposal>(engine::Ref<UIRoot>(root)));
    builder.Register<UIInputSystem>(engine::Lifetime::Singleton).As<IUIInputSystem>();
}

}  // namespace ui
