// Hands every icon record of a named observable to an `AssetHaveIconView`; none is ignored.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "ui/binding/BindingValues.h"
#include "ui/binding/PropertyBinder.h"
#include "ui/components/AssetHaveIconView.h"

namespace ui {

class HaveIconBinder : public PropertyBinder<HaveIconValue> {
    ENGINE_TYPE_NAME(HaveIconBinder)

public:
    void SetHaveIconImage(AssetHaveIconView* view) { haveIconImage_ = view; }

protected:
    engine::Disposable InternalBindProperty(const engine::IObservable<HaveIconValue>& observable) override;

private:
    engine::Ref<AssetHaveIconView> haveIconImage_;
};

}  // namespace ui
