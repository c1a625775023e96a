/*
 * Turns each value of the bound integer into active flags on two sets of children, through a
 * subscription that Unbind disposes.
 */
#include "ui/components/ObjectProgressBar.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ui {

void ObjectProgressBar::Bind(IViewModel& viewModel) {
    if (auto subscription = progress_.TryBind(viewModel, [this](const int& value) { Show(value); })) {
        subscription_ = Keep(*subscription);
    }
}

void ObjectProgressBar::Unbind(IViewModel&) {
    subscription_.Dispose();
}

void ObjectProgressBar::Show(int value) {
    const std::size_t steps = static_cast<std::size_t>(std::max(value, 0));
    const std::vector<engine::GameObject*> reached = activeObjectsParent_->Children();
    for (std::size_t i = 0; i < reached.size(); ++i) {
        reached[i]->SetActive(i < steps);
    }
    if (!disableInactiveObjects_) {
        return;
    }
    // Walked from the last child: the k-th visited is active while k < n - steps.
    const std::vector<engine::GameObject*> ahead = inactiveObjectsParent_->Children();
    const std::size_t n = ahead.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Testing steps < n first matters because n - steps is unsigned and would wrap to a huge
        // count. With 5 children and value 2, indices 4, 3 and 2 turn on.
        ahead[n - 1 - k]->SetActive(steps < n && k < n - steps);
    }
}

}  // namespace ui
