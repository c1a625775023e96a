// What binder components see of a view model: observables, observable collections and
// parameterless methods, each under a string name (exact, case-sensitive). A lookup that misses
// logs an error and answers false, so a wrong name never stops the UI; the binder stays unbound.
//
// The typed lookups are wrappers over an untyped core: the table keeps each entry as an
// `IObservableBase`, and the element type is tested by casting it to `IObservable<T>` (a
// reactive property or a subject of T matches) or `IReadOnlyReactiveCollection<T>`.
#pragma once

#include <functional>
#include <string_view>

#include "engine/reactive/IObservable.h"
#include "engine/reactive/IReadOnlyReactiveCollection.h"

namespace ui {

class IViewModel {
public:
    virtual ~IViewModel() = default;

    template <class T>
    bool TryGetObservableProperty(std::string_view propertyName, const engine::IObservable<T>*& property) {
        property = dynamic_cast<const engine::IObservable<T>*>(FindObservable(propertyName));
        if (property != nullptr) {
            return true;
        }
        ReportMissing(Lookup::Property, propertyName);
        return false;
    }

    template <class T>
    bool TryGetObservableCollection(std::string_view collectionName,
                                    const engine::IReadOnlyReactiveCollection<T>*& collection) {
        collection =
            dynamic_cast<const engine::IReadOnlyReactiveCollection<T>*>(FindObservable(collectionName));
        if (collection != nullptr) {
            return true;
        }
        ReportMissing(Lookup::Collection, collectionName);
        return false;
    }

    // Leaves `method` untouched when the name is unknown.
    virtual bool TryGetMethodAction(std::string_view methodName, std::function<void()>& method) = 0;

protected:
    enum class Lookup { Property, Collection };
    // The entry registered under the name, of whatever kind; null when there is none.
    virtual const engine::IObservableBase* FindObservable(std::string_view name) const = 0;
    virtual void ReportMissing(Lookup lookup, std::string_view name) const = 0;
};

}  // namespace ui
