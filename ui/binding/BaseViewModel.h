// Base of every view model (every UI view, and list cells that are not views). Concrete view
// models fill two tables in their gather operations: observables with `AddObservableProperty`
// and methods with `AddBindableMethod`, under literal names the binders are authored with.
//
// The tables are filled each time the component's stored fields are loaded (its tree built from a
// template, inside an ObjectBuildScope): both are cleared, then properties and methods are
// gathered, so a reload never duplicates. A method lookup on an empty method table gathers the
// methods first; property and collection lookups have no such fallback. Registering one name
// twice in one gather throws: it is a programming error of the view.
//
// The registered objects are fields of the view created with it and never replaced, so the
// tables keep plain pointers to them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/reactive/IObservable.h"
#include "ui/binding/IViewModel.h"

namespace ui {

class BaseViewModel : public engine::Behaviour, public IViewModel {
    ENGINE_TYPE_NAME(BaseViewModel)

public:
    bool TryGetMethodAction(std::string_view methodName, std::function<void()>& method) final;

    // Clears both tables and gathers them again, as loading the stored fields does.
    void RebuildTables();

protected:
    BaseViewModel() = default;

    virtual void GatherObservableProperties() = 0;
    virtual void GatherBindableMethods() = 0;

    // `observable` is a reactive property, a subject or a reactive collection of the view.
    // Throws ArgumentException when the name is already registered.
    void AddObservableProperty(std::string propertyName, const engine::IObservableBase& observable);
    void AddBindableMethod(std::string methodName, std::function<void()> method);

    // Subclasses that override it call this first.
    void OnAfterLoad() override;

    const engine::IObservableBase* FindObservable(std::string_view name) const final;
    void ReportMissing(Lookup lookup, std::string_view name) const final;

private:
    std::map<std::string, const engine::IObservableBase*, std::less<>> observableProperties_;
    std::map<std::string, std::function<void()>, std::less<>> bindableMethods_;
};

}  // namespace ui
