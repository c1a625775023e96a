// The views of one kind of item: a stack of idle views (the last released is handed out first),
// built from the template under the content when the stack is empty and never destroyed. At most
// 10,000 idle views are kept. Templates are builders, so a kind's size is known only from a built
// view: the first `Peek` builds one, keeps it idle and answers with it from then on.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/scroll/ItemView.h"

namespace ui {

class ScrollElementsPool {
public:
    static constexpr std::size_t INITIAL_CAPACITY = 10;
    static constexpr std::size_t MAX_SIZE = 10000;

    ScrollElementsPool(std::shared_ptr<const engine::GameObjectTemplate> itemTemplate,
                       engine::GameObject& parent);

    ItemView& Get();
    // A view of the kind, for its size; builds one only the first time.
    ItemView& Peek();
    void Release(ItemView& item);

    std::size_t IdleCount() const { return idle_.size(); }
    int BuiltCount() const { return built_; }

private:
    ItemView& Build();

    engine::Ref<engine::GameObject> parent_;
    std::vector<engine::Ref<ItemView>> idle_;
    std::shared_ptr<const engine::GameObjectTemplate> template_;
    engine::Ref<ItemView> sample_;
    int built_ = 0;
};

}  // namespace ui
