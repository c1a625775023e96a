// Base of the binders of one named observable collection, and `BaseCollectionBinderT`, which
// splits the collection's notifications into three handlers: additions, removals and resets
// (subscribed in that order). Replacements and moves are not passed on.
#pragma once

#include <vector>

#include "engine/reactive/CollectionEvents.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/IReadOnlyReactiveCollection.h"
#include "ui/binding/BaseBinderComponent.h"
#include "ui/binding/BindableTarget.h"

namespace ui {

// Bind stores the single Disposable that the subclass hands back, and Unbind disposes exactly that
// one. A subclass that subscribes several times must therefore fold its subscriptions into one, as
// BaseCollectionBinderT does.
template <class T>
class ObservableCollectionBinder : public AutoBinderComponent {
public:
    void Bind(IViewModel& viewModel) override {
        const engine::IReadOnlyReactiveCollection<T>* collection = nullptr;
        // On a miss the subclass is not called and subscription_ keeps what it held.
        if (collection_.TryResolve(viewModel, collection)) {
            subscription_ = Keep(InternalBindProperty(*collection));
        }
    }
    void Unbind(IViewModel&) override { subscription_.Dispose(); }

    BindableCollection<T>& Collection() { return collection_; }

protected:
    ObservableCollectionBinder() = default;

    // Called from Bind once the name has resolved. Whatever the override subscribes must be
    // covered by the Disposable it returns, since Unbind releases nothing else.
    virtual engine::Disposable InternalBindProperty(
        const engine::IReadOnlyReactiveCollection<T>& collection) = 0;

private:
    BindableCollection<T> collection_;
    engine::Disposable subscription_;
};

template <class T>
class BaseCollectionBinderT : public ObservableCollectionBinder<T> {
protected:
    // The lambdas hold a bare this, so the subscriptions must end before the binder does. The
    // items the collection already holds are not read here; a subclass that needs them has to read
    // them itself.
    engine::Disposable InternalBindProperty(
        const engine::IReadOnlyReactiveCollection<T>& collection) override {
        std::vector<engine::Disposable> subscriptions;
        subscriptions.push_back(collection.ObserveAdd().Subscribe(
            [this](const engine::CollectionAddEvent<T>& added) { OnAddEvent(added); }));
        subscriptions.push_back(collection.ObserveRemove().Subscribe(
            [this](const engine::CollectionRemoveEvent<T>& removed) { OnRemoveEvent(removed); }));
        subscriptions.push_back(
            collection.ObserveReset().Subscribe([this](const engine::Unit&) { OnResetEvent(); }));
        // One handle now covers all three; a subscription left out of the vector would be out of
        // Unbind's reach.
        return BaseBinderComponent::Combine(std::move(subscriptions));
    }

    // The three handlers do nothing by default, so a subclass overrides just the ones it needs.
    virtual void OnAddEvent(const engine::CollectionAddEvent<T>& addEventData) { (void)addEventData; }
    virtual void OnRemoveEvent(const engine::CollectionRemoveEvent<T>& removeEventData) {
        (void)removeEventData;
    }
    virtual void OnResetEvent() {}
};

}  // namespace ui
