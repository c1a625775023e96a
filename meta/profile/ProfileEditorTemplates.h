// The authored views of the profile editor, as the catalog's "ProfileEditorPopup" and
// "ProfileEditorIcon" templates build them. The popup: a panel with the selected icon (large) at
// the top, the nickname field with its filter, the icon cells under a five-column grid, and the
// Save and Close buttons. A cell: its icon (small) over a highlight shown while it is selected,
// the whole cell a button. Every value and action reaches the views through binders.
//
// `Register` makes the builders known to the asset system; call it before the catalog's views
// are loaded.
#pragma once

#include <memory>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Color.h"

namespace meta {

class ProfileEditorTemplates {
public:
    static constexpr const char* POPUP_TEMPLATE = "ProfileEditorPopup";
    static constexpr const char* ICON_TEMPLATE = "ProfileEditorIcon";

    static constexpr engine::Color PanelColor{0.96f, 0.93f, 0.86f, 1.0f};
    static constexpr engine::Color FieldColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color CellColor{0.85f, 0.80f, 0.72f, 1.0f};
    static constexpr engine::Color HighlightColor{0.98f, 0.70f, 0.15f, 1.0f};
    static constexpr engine::Color SaveColor{0.25f, 0.65f, 0.35f, 1.0f};
    static constexpr engine::Color CloseColor{0.75f, 0.30f, 0.30f, 1.0f};

    static void Register();
    // The cell template as the popup instantiates it.
    static std::shared_ptr<engine::GameObjectTemplate> IconTemplate();
};

}  // namespace meta
