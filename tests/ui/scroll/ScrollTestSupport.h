// A small recycling list for the scroll tests: two kinds of data (small and large items) whose
// views come from builder templates of a chosen size, a provider that maps each kind to its
// template, and a scroll view built over a viewport and a content anchored to its start edge.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/HorizontalScrollView.h"
#include "ui/scroll/ItemViewProvider.h"
#include "ui/scroll/ItemViewTyped.h"
#include "ui/scroll/VerticalScrollView.h"

namespace ui::test {

// Builds a scroll view with its provider and templates, and leaves it empty so that a test can set
// paddings, spacing or other templates before it calls Initialize. The class of a data item
// selects the template in TestProvider, and the typed views record what the list sends them.
// SmallItems supplies numbered data, while LiveIndices and Range produce index lists that can be
// compared directly.
struct SmallData : IItemData {
    ENGINE_TYPE_NAME(SmallData)
    explicit SmallData(int v = 0) : value(v) {}
    int value;
};

struct LargeData : IItemData {
    ENGINE_TYPE_NAME(LargeData)
    explicit LargeData(int v = 0) : value(v) {}
    int value;
};

template <class T>
class TestItemView : public ItemViewTyped<T> {
public:
    // The value of the last item shown; -1 means the view has received no data yet, as item values
    // in the tests start at 0.
    int shown = -1;
    // Counts content updates, so a repeated update with the same value can still be noticed.
    int updates = 0;
    float relative = -1.0f;

    void SetVisibility(bool isVisible) override { this->GetGameObject().SetActive(isVisible); }

protected:
    void Awake() override {
        // The listener writes to this view's own field, so a test can read the last reported
        // position at any time after a step.
        this->OnRelativePositionChanged().AddListener([this](float value) { relative = value; });
    }
    void UpdateContent(const T& data) override {
        shown = data.value;
        ++updates;
    }
};

using SmallView = TestItemView<SmallData>;
using LargeView = TestItemView<LargeData>;

// A view that shows any data, for the pool tests.
class AnyView : public ItemView {
public:
    void SetVisibility(bool isVisible) override { GetGameObject().SetActive(isVisible); }

protected:
    // Ignores the data and its class, so one view can be initialized with small data and later
    // with large data, which a typed view refuses.
    void UpdateContent(const std::shared_ptr<IItemData>&) override {}
};

template <class View>
std::shared_ptr<const engine::GameObjectTemplate> ItemTemplate(std::string name, engine::Vector2 size) {
    return engine::GameObjectTemplate::FromBuilder(
        name, [name, size](const engine::LoadContext&) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create(name);
            engine::RectTransform::Of(object).SetFixed({0.5f, 0.5f}, size);
            object.AddComponent<View>();
            return object;
        });
}

class TestProvider : public ItemViewProvider {
public:
    // Public so that a test can replace the template of a kind, and keyed by the data's class, not
    // the view's.
    std::unordered_map<std::type_index, std::shared_ptr<const engine::GameObjectTemplate>> templates;

protected:
    std::shared_ptr<const engine::GameObjectTemplate> GetTemplate(const IItemData& dataItem) override {
        // Looks up the actual class of the item; a class without an entry makes at() throw
        // std::out_of_range.
        return templates.at(typeid(dataItem));
    }
};

// Plain pointers to objects in the scene: copying the struct copies no objects, and the pointers
// are valid only while those objects live.
struct TestList {
    engine::GameObject* root = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    PoolableScrollView* view = nullptr;
    TestProvider* provider = nullptr;
};

// A list whose viewport is `viewportSize`, with small items of `small` and large ones of `large`.
template <class ScrollView>
TestList MakeList(engine::Vector2 viewportSize, engine::Vector2 small, engine::Vector2 large,
                  engine::GameObject* parent = nullptr) {
    // Any scroll view type other than HorizontalScrollView gets the vertical layout.
    constexpr bool horizontal = std::is_same_v<ScrollView, HorizontalScrollView>;
    TestList list;
    list.root = &engine::GameObject::Create("List", parent);
    engine::RectTransform::Of(*list.root).SetFixed({0.5f, 0.5f}, viewportSize);
    engine::GameObject& viewport = engine::GameObject::Create("Viewport", list.root);
    list.viewport = &engine::RectTransform::Of(viewport);
    list.viewport->SetFullScreenAnchors();
    engine::GameObject& content = engine::GameObject::Create("Content", &viewport);
    list.content = &engine::RectTransform::Of(content);
    if (horizontal) {
        // Pinned to the left edge with the pivot there, so scrolling forward makes the anchored x
        // negative: 400 units along is -400.
        list.content->SetPlacement({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    } else {
        // Pinned to the top edge with the pivot there, so scrolling forward makes the anchored y
        // positive.
        list.content->SetPlacement({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    }
    list.provider = &list.root->AddComponent<TestProvider>();
    list.provider->templates[typeid(SmallData)] = ItemTemplate<SmallView>("Small", small);
    list.provider->templates[typeid(LargeData)] = ItemTemplate<LargeView>("Large", large);
    auto& view = list.root->AddComponent<ScrollView>();
    view.SetContent(list.content);
    view.SetViewport(list.viewport);
    // Exactly one axis is switched on, matching the edge the content is anchored to.
    view.SetHorizontal(horizontal);
    view.SetVertical(!horizontal);
    list.view = &view;
    return list;
}

inline std::vector<std::shared_ptr<IItemData>> SmallItems(int count) {
    std::vector<std::shared_ptr<IItemData>> items;
    for (int i = 0; i < count; ++i) {
        // The value equals the index, so a view's shown value tells which item it holds. A count
        // of zero gives an empty list.
        items.push_back(std::make_shared<SmallData>(i));
    }
    return items;
}

// The indices with live views, ascending.
inline std::vector<int> LiveIndices(const PoolableScrollView& view) {
    std::vector<int> indices;
    for (const auto& entry : view.ActiveElements()) {
        indices.push_back(entry.first);
    }
    // Sorted so that a comparison with Range doesn't depend on the order in which the active
    // elements are iterated.
    std::sort(indices.begin(), indices.end());
    return indices;
}

// Both ends are included: Range(0, 4) gives five indices, and a last below first gives none.
inline std::vector<int> Range(int first, int last) {
    std::vector<int> indices;
    for (int i = first; i <= last; ++i) {
        indices.push_back(i);
    }
    return indices;
}

}  // namespace ui::test
