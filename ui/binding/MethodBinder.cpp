/*
 * Keeps the disposable a subclass returns for the resolved method and disposes it on Unbind, which
 * for `MethodInvoker` empties the stored action.
 */
#include "ui/binding/MethodBinder.h"

#include <utility>

namespace ui {

void MethodBinder::Bind(IViewModel& viewModel) {
    std::function<void()> action;
    if (method_.TryResolve(viewModel, action)) {
        subscription_ = Keep(InternalBindProperty(std::move(action)));
    }
}

void MethodBinder::Unbind(IViewModel&) {
    subscription_.Dispose();
}

void MethodInvoker::InvokeTargetMethod() {
    // Calling an empty std::function throws, so the unbound state is tested first.
    if (actionToCall_) {
        actionToCall_();
    }
}

engine::Disposable MethodInvoker::InternalBindProperty(std::function<void()> methodAction) {
    actionToCall_ = std::move(methodAction);
    return engine::Disposable::Create([this] { actionToCall_ = nullptr; });
}

}  // namespace ui
