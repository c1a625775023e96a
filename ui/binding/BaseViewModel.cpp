/*
 * Keeps two name tables, one of observables and one of methods, and answers the binders' lookups
 * from them. Loading clears and refills both through the gather operations of the subclass, which
 * call the two add methods. Typed lookups reach the first table through `FindObservable` and
 * report a miss through `ReportMissing`.
 */
#include "ui/binding/BaseViewModel.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "ui/binding/BindableTarget.h"

namespace ui {

bool BaseViewModel::TryGetMethodAction(std::string_view methodName, std::function<void()>& method) {
    // A view model that registers no methods gathers again at each lookup, as its table stays
    // empty.
    if (bindableMethods_.empty()) {
        GatherBindableMethods();
    }
    auto it = bindableMethods_.find(methodName);
    if (it != bindableMethods_.end()) {
        method = it->second;
        return true;
    }
    engine::Log::Error("Method " + std::string(methodName) + " not found", Name());
    return false;
}

void BaseViewModel::RebuildTables() {
    // Both tables are emptied first, because gathering into a filled one would throw on the first
    // repeated name.
    observableProperties_.clear();
    bindableMethods_.clear();
    GatherObservableProperties();
    GatherBindableMethods();
}

void BaseViewModel::OnAfterLoad() {
    RebuildTables();
}

void BaseViewModel::AddObservableProperty(std::string propertyName,
                                          const engine::IObservableBase& observable) {
    auto [it, added] = observableProperties_.emplace(std::move(propertyName), &observable);
    // On a duplicate, emplace keeps the earlier entry and `it` points to it, so the message reads
    // the name from there, not from the moved argument.
    if (!added) {
        throw engine::ArgumentException(
            "Failed to add the observable '" + it->first + "': the name is registered already",
            "propertyName");
    }
}

void BaseViewModel::AddBindableMethod(std::string methodName, std::function<void()> method) {
    auto [it, added] = bindableMethods_.emplace(std::move(methodName), std::move(method));
    if (!added) {
        throw engine::ArgumentException(
            "Failed to add the method '" + it->first + "': the name is registered already", "methodName");
    }
}

const engine::IObservableBase* BaseViewModel::FindObservable(std::string_view name) const {
    auto it = observableProperties_.find(name);
    return it != observableProperties_.end() ? it->second : nullptr;
}

void BaseViewModel::ReportMissing(Lookup lookup, std::string_view name) const {
    if (lookup == Lookup::Property) {
        // A property left at "None" is an unused choice and stays silent; a collection of that
        // name is still logged.
        if (name != BindableTarget::NONE) {
            engine::Log::Error("Property " + std::string(name) + " not found", Name());
        }
        return;
    }
    engine::Log::Error("Collection " + std::string(name) + " not found", Name());
}

}  // namespace ui
