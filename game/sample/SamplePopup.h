// The sample's welcome popup: a view shown through the UI manager, built from the template stored
// under its class name. `RegisterTemplate` registers the builder of that template; the catalog
// entry "SamplePopup" names it.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Color.h"
#include "ui/core/UIPopup.h"

namespace game {

class SamplePopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(SamplePopup)

public:
    static constexpr engine::Color PanelColor{0.98f, 0.95f, 0.88f, 1.0f};
    static constexpr engine::Color CloseColor{0.3f, 0.55f, 0.85f, 1.0f};

    static void RegisterTemplate();

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace game
