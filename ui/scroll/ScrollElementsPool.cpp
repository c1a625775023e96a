/*
 * Builds views of one kind under a common parent and recycles them through a stack of references,
 * hiding them on return and showing them on hand-out. `Get` builds only when the stack holds no
 * live view. `Peek` leaves its sample on the stack, so the view used for measuring may at the same
 * time be showing an item.
 */
#include "ui/scroll/ScrollElementsPool.h"

#include "engine/base/Exceptions.h"

namespace ui {

ScrollElementsPool::ScrollElementsPool(std::shared_ptr<const engine::GameObjectTemplate> itemTemplate,
                                       engine::GameObject& parent)
    : parent_(parent), template_(std::move(itemTemplate)) {
    if (!template_) {
        throw engine::ArgumentNullException("itemTemplate");
    }
    idle_.reserve(INITIAL_CAPACITY);
}

ItemView& ScrollElementsPool::Build() {
    engine::GameObject& object = template_->Instantiate(parent_.Get());
    ItemView* view = object.GetComponent<ItemView>();
    if (view == nullptr) {
        throw engine::InvalidOperationException("Failed to build the item view '" + object.Name() +
                                                "': its template has no item view");
    }
    ++built_;
    return *view;
}

ItemView& ScrollElementsPool::Get() {
    // Entries whose view has been destroyed are discarded on the way.
    while (!idle_.empty()) {
        engine::Ref<ItemView> last = idle_.back();
        idle_.pop_back();
        if (ItemView* view = last.Get()) {
            view->SetVisibility(true);
            return *view;
        }
    }
    ItemView& view = Build();
    view.SetVisibility(true);
    return view;
}

ItemView& ScrollElementsPool::Peek() {
    // A sample handed out by `Get` still answers here, so callers should only read its size. A
    // destroyed one is replaced by a new build.
    if (ItemView* sample = sample_.Get()) {
        return *sample;
    }
    ItemView& view = Build();
    view.SetVisibility(false);
    idle_.push_back(view);
    sample_ = view;
    return view;
}

void ScrollElementsPool::Release(ItemView& item) {
    item.SetVisibility(false);
    if (idle_.size() < MAX_SIZE) {
        idle_.push_back(item);
    }
}

}  // namespace ui
