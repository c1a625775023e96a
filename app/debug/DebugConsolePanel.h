// The testers' panel over the game: a scrolling list of the console's options by category, each
// property with its editable value (a toggle, a button that cycles a choice, a number field) and
// each operation as a button. F12 shows and hides it; it starts hidden, its canvas off. Every
// press or edit reads every shown value again, since one option may change another's value. An
// edit the console refuses is logged and the field shows the value again.
//
// Laid out on the 1080 x 2400 reference screen and drawn above the game's views.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/debug/DebugConsole.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/controls/VornButton.h"
#include "ui/core/UIElement.h"

namespace app {

class DebugConsolePanel : public ui::UIElement {
    ENGINE_TYPE_NAME(DebugConsolePanel)
public:
    static constexpr int SORTING_ORDER = 29000;
    static constexpr float ROW_HEIGHT = 110.0f;

    // Builds the hidden panel as a child of `parent` (a root object when null).
    static DebugConsolePanel& Create(std::shared_ptr<DebugConsole> console, engine::GameObject* parent);

    void Toggle();
    // Reads every shown value again.
    void Refresh();

    // What the panel shows, in order: "# Category" for a heading, "Name: value" for a property,
    // "Name" for an operation.
    std::vector<std::string> Lines() const;
    // The control of an option, for a press: the button of a toggle, choice or operation.
    ui::VornButton* ButtonOf(const std::string& name) const;
    engine::InputField* FieldOf(const std::string& name) const;

protected:
    void Awake() override;
    void Update() override;
    engine::Task<> OnShowStarted() override;
    engine::Task<> OnHideComplete() override;
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}

private:
    struct Row {
        std::string heading;
        const DebugOption* option = nullptr;
        engine::Ref<engine::Text> value;
        engine::Ref<ui::VornButton> button;
        engine::Ref<engine::InputField> field;
    };

    void Build();
    void AddRow(engine::GameObject& content, float y, const DebugOption& option);
    void Press(const DebugOption& option);
    void Edit(const DebugOption& option, const std::string& text);

    std::shared_ptr<DebugConsole> console_;
    std::vector<Row> rows_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::ScrollRect> scroll_;
    bool shownBefore_ = false;
};

}  // namespace app
