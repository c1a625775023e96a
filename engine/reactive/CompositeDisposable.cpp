#include "engine/reactive/CompositeDisposable.h"

#include <algorithm>

namespace engine {

CompositeDisposable::~CompositeDisposable() {
    DisposeAll();
}

void CompositeDisposable::Add(Disposable item) {
    if (disposed_) {
        item.Dispose();
        return;
    }
    items_.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const Disposable& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) {
        return false;
    }
    Disposable taken = *it;
    items_.erase(it);
    taken.Dispose();
    return true;
}

bool CompositeDisposable::Contains(const Disposable& item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
}

void CompositeDisposable::Clear() {
    DisposeAll();
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    DisposeAll();
}

void CompositeDisposable::DisposeAll() {
    // Items may add to or remove from the bag while they are disposed, so work on a detached list.
    // Once the bag is disposed, anything added meanwhile is disposed by `Add` itself.
    std::vector<Disposable> taken;
    taken.swap(items_);
    for (auto& item : taken) {
        item.Dispose();
    }
}

}  // namespace engine
