// The view model and tree builder shared by the binder tests: a view built the way a template
// instance is (inside an ObjectBuildScope), so the tables fill at load and the controller on the
// root binds when the tree wakes.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/reactive/ReactiveCollection.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "ui/binding/BaseViewModel.h"
#include "ui/binding/BindingValues.h"
#include "ui/binding/UIBinderController.h"

namespace ui::test {

class SampleView : public BaseViewModel {
    ENGINE_TYPE_NAME(SampleView)

public:
    engine::ReactiveProperty<float> progress{0.5f};
    engine::ReactiveProperty<int> level{3};
    engine::ReactiveProperty<int> maxLevel{10};
    engine::ReactiveProperty<std::string> title{"5"};
    engine::ReactiveProperty<Unit> pulse;
    engine::Subject<Unit> showAnimationPlay;
    engine::ReactiveProperty<float> current{3.0f};
    engine::ReactiveProperty<float> maximum{10.0f};
    engine::ReactiveProperty<SpriteValue> icon;
    engine::ReactiveCollection<int> rewards;
    std::vector<std::string> calls;
    bool closeThrows = false;

protected:
    void GatherObservableProperties() override {
        AddObservableProperty("Progress", progress);
        AddObservableProperty("Level", level);
        AddObservableProperty("MaxLevel", maxLevel);
        AddObservableProperty("Title", title);
        AddObservableProperty("Pulse", pulse);
        AddObservableProperty("showAnimationPlay", showAnimationPlay);
        AddObservableProperty("Current", current);
        AddObservableProperty("Maximum", maximum);
        AddObservableProperty("RewardIcon", icon);
        AddObservableProperty("Rewards", rewards);
    }
    void GatherBindableMethods() override {
        AddBindableMethod("CloseSelf", [this] {
            calls.push_back("CloseSelf");
            if (closeThrows) {
                throw std::runtime_error("the close failed");
            }
        });
    }
};

// Builds a view: `fill` adds the binders under the root; the controller then collects them, as
// authoring does, and the scope's commit wakes the tree.
template <class View = SampleView>
View& BuildView(const std::type_identity_t<std::function<void(engine::GameObject& root, View& view)>>& fill,
                engine::GameObject* parent = nullptr) {
    engine::ObjectBuildScope scope;
    engine::GameObject& root = engine::GameObject::Create("SampleView", parent);
    View& view = root.AddComponent<View>();
    auto& controller = root.AddComponent<UIBinderController>();
    fill(root, view);
    controller.CollectBinders();
    scope.Commit();
    return view;
}

// Adds a binder on a new child of `parent`, belonging to the nearest view model above.
template <class B>
B& AddBinder(engine::GameObject& parent, const char* name = "Binder") {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    B& binder = object.AddComponent<B>();
    binder.AssignViewModelFromHierarchy();
    return binder;
}

}  // namespace ui::test
