// One kind of progress variable (bool or int): observable values by key, kept in creation order.
// A deleted variable takes its observers with it; a later `Set` of the key makes a new variable
// that earlier subscriptions never hear from.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/save/OrderedDictionary.h"

namespace framework {

template <class T>
class ReactiveVariablesCollection {
    using Property = engine::ReactiveProperty<T>;
    using Map = OrderedDictionary<std::string, std::shared_ptr<Property>>;

public:
    using Values = OrderedDictionary<std::string, T>;

    bool Contains(const std::string& key) const { return variables_.ContainsKey(key); }

    // Observers hear of the change only when the value differs.
    void Set(const std::string& key, T value) {
        if (auto* found = variables_.Find(key)) {
            (*found)->SetValue(std::move(value));
        } else {
            variables_.Set(key, std::make_shared<Property>(std::move(value)));
        }
    }

    // Does not create the key.
    T Get(const std::string& key, T defaultValue) const {
        const auto* found = variables_.Find(key);
        return found != nullptr ? (*found)->Value() : defaultValue;
    }

    void Delete(const std::string& key) { variables_.Remove(key); }

    void AddRange(const Values& values) {
        for (const auto& entry : values) {
            Set(entry.key, entry.value);
        }
    }

    // Only keys that do not exist yet take their default.
    void SetDefaults(const Values& defaults) {
        for (const auto& entry : defaults) {
            if (!Contains(entry.key)) {
                Set(entry.key, entry.value);
            }
        }
    }

    // Overwrites entries with the same key and removes nothing.
    void CopyTo(Values& values) const {
        for (const auto& entry : variables_) {
            values.Set(entry.key, entry.value->Value());
        }
    }

    // Creates the key with the default of T when absent; `onNext` receives the current value at
    // once and then every change.
    engine::Disposable Observe(const std::string& key, std::function<void(const T&)> onNext) {
        auto* found = variables_.Find(key);
        if (found == nullptr) {
            found = &variables_.Set(key, std::make_shared<Property>(T{}));
        }
        std::shared_ptr<Property> property = *found;
        return property->Subscribe(std::move(onNext));
    }

    // (key, current value) pairs in creation order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& entry : variables_) {
            visit(entry.key, entry.value->Value());
        }
    }

private:
    Map variables_;
};

}  // namespace framework
