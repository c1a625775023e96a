// Writes every value of a named observable into a local variable of the localized text on its
// own object, which re-formats the shown text. The variable must exist and be of the binder's
// kind (an integer variable for `LocalizeIntVariableBinder`, a string variable for
// `LocalizeStringVariableBinder`); otherwise the text stays as it is.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/LocalizedText.h"
#include "ui/binding/BindableTarget.h"
#include "ui/binding/ComponentBinder.h"

namespace ui {

template <class TVariable, class TSource>
class LocalizeGeneralVariableBinder : public ComponentBinder<engine::LocalizedText> {
public:
    void Bind(IViewModel& viewModel) override {
        Target();
        if (auto subscription = source_.TryBind(viewModel, [this](const TSource& value) { Write(value); })) {
            subscription_ = Keep(*subscription);
        }
    }
    void Unbind(IViewModel&) override { subscription_.Dispose(); }

    BindableProperty<TSource>& Source() { return source_; }

    std::string variableName;

protected:
    LocalizeGeneralVariableBinder() = default;

private:
    void Write(const TSource& value) {
        if (auto* variable = dynamic_cast<TVariable*>(Target().FindVariable(variableName))) {
            variable->SetValue(value);
        }
    }

    BindableProperty<TSource> source_;
    engine::Disposable subscription_;
};

class LocalizeIntVariableBinder : public LocalizeGeneralVariableBinder<engine::IntVariable, int> {
    ENGINE_TYPE_NAME(LocalizeIntVariableBinder)
};

class LocalizeStringVariableBinder
    : public LocalizeGeneralVariableBinder<engine::StringVariable, std::string> {
    ENGINE_TYPE_NAME(LocalizeStringVariableBinder)
};

}  // namespace ui
