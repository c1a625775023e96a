// A progress bar of child objects driven by a named integer of reached steps: the children of
// the active parent before that index are shown, the rest hidden; with `disableInactiveObjects`
// the children of the inactive parent show the steps still ahead (the child at index j is active
// exactly when j >= the value). A negative value counts as 0.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "ui/binding/BaseBinderComponent.h"
#include "ui/binding/BindableTarget.h"

namespace ui {

class ObjectProgressBar : public AutoBinderComponent {
    ENGINE_TYPE_NAME(ObjectProgressBar)

public:
    void Bind(IViewModel& viewModel) override;
    void Unbind(IViewModel& viewModel) override;

    BindableProperty<int>& Progress() { return progress_; }
    void SetParents(engine::GameObject* activeObjectsParent, engine::GameObject* inactiveObjectsParent) {
        activeObjectsParent_ = activeObjectsParent;
        inactiveObjectsParent_ = inactiveObjectsParent;
    }
    void SetDisableInactiveObjects(bool value) { disableInactiveObjects_ = value; }

private:
    void Show(int steps);

    BindableProperty<int> progress_;
    engine::Ref<engine::GameObject> activeObjectsParent_;
    engine::Ref<engine::GameObject> inactiveObjectsParent_;
    bool disableInactiveObjects_ = false;
    engine::Disposable subscription_;
};

}  // namespace ui
