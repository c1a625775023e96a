// The authored name a binder binds to in its view model; "None" chooses nothing. Binders hold
// one of the three kinds as a field and resolve it when they are bound.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/IObservable.h"
#include "engine/reactive/IReadOnlyReactiveCollection.h"
#include "ui/binding/IViewModel.h"

namespace ui {

class BindableTarget {
public:
    static constexpr std::string_view NONE = "None";

    virtual ~BindableTarget() = default;

    std::string targetName = std::string(NONE);

protected:
    BindableTarget() = default;
    explicit BindableTarget(std::string name) : targetName(std::move(name)) {}
};

template <class T>
class BindableProperty : public BindableTarget {
public:
    BindableProperty() = default;
    explicit BindableProperty(std::string name) : BindableTarget(std::move(name)) {}

    bool TryResolve(IViewModel& viewModel, const engine::IObservable<T>*& property) const {
        return viewModel.TryGetObservableProperty<T>(targetName, property);
    }
    // Subscribes `onBind` when the name resolves; a reactive property calls it with its current
    // value before this returns. Empty when the name does not resolve.
    std::optional<engine::Disposable> TryBind(IViewModel& viewModel,
                                              std::function<void(const T&)> onBind) const {
        const engine::IObservable<T>* property = nullptr;
        if (!TryResolve(viewModel, property)) {
            return std::nullopt;
        }
        return property->Subscribe(std::move(onBind));
    }
};

class BindableMethod : public BindableTarget {
public:
    BindableMethod() = default;
    explicit BindableMethod(std::string name) : BindableTarget(std::move(name)) {}

    bool TryResolve(IViewModel& viewModel, std::function<void()>& method) const {
        return viewModel.TryGetMethodAction(targetName, method);
    }
};

template <class T>
class BindableCollection : public BindableTarget {
public:
    BindableCollection() = default;
    explicit BindableCollection(std::string name) : BindableTarget(std::move(name)) {}

    bool TryResolve(IViewModel& viewModel, const engine::IReadOnlyReactiveCollection<T>*& collection) const {
        return viewModel.TryGetObservableCollection<T>(targetName, collection);
    }
};

}  // namespace ui
