// Small pieces for the code that authors the meta game's view templates: rectangles, texts and
// icons fed by a view model's observables, buttons that call its methods, and objects switched
// by a bool. Every binder is registered with the view's binder controller, which binds them
// when the view wakes. Texts are drawn with the engine's default font; localized texts read the
// "Game" string table.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/binding/BaseViewModel.h"
#include "ui/binding/UIBinderController.h"
#include "ui/components/AssetHaveIconView.h"
#include "ui/controls/VornButton.h"
#include "ui/core/CanvasGroupFadeAnimation.h"

namespace meta::authoring {

inline constexpr const char* STRING_TABLE = "Game";

// The reward popups' shared colours: the card, its text, and the collect and double buttons.
inline constexpr engine::Color PANEL{0.98f, 0.94f, 0.86f, 1.0f};
inline constexpr engine::Color INK{0.25f, 0.18f, 0.12f, 1.0f};
inline constexpr engine::Color COLLECT_BUTTON{0.30f, 0.70f, 0.35f, 1.0f};
inline constexpr engine::Color DOUBLE_BUTTON{0.95f, 0.60f, 0.15f, 1.0f};

// A child placed at `anchor` of its parent with a fixed size, `position` from the anchor.
engine::GameObject& Rect(const char* name, engine::GameObject& parent, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Vector2 position = {});
// A child stretched over its whole parent.
engine::GameObject& Fill(const char* name, engine::GameObject& parent);
engine::Image& Panel(engine::GameObject& object, engine::Color color);
engine::Text& Label(engine::GameObject& object, const std::string& text, int size, engine::Color color);

// The view's root for a popup or widget: a canvas (off until shown) and a canvas group for
// popups, plus the binder controller beside the view model.
engine::GameObject& PopupRoot(const char* name);

// `object`'s text follows the string observable `key`.
engine::Text& BindText(engine::GameObject& object, ui::UIBinderController& controller,
                       ui::BaseViewModel& view, const std::string& key, int size, engine::Color color);
// `object`'s localized text shows the entry named by the string observable `key`.
engine::LocalizedText& BindLocalizedText(engine::GameObject& object, ui::UIBinderController& controller,
                                         ui::BaseViewModel& view, const std::string& key, int size,
                                         engine::Color color);
// `target` is active while the bool observable `key` is (not, when `inverse`) true. The binder sits
// on `holder`, which stays active.
void BindActive(engine::GameObject& holder, engine::GameObject& target, ui::UIBinderController& controller,
                ui::BaseViewModel& view, const std::string& key, bool inverse = false);
// An icon image showing the icon observable `key`.
ui::AssetHaveIconView& BindIcon(engine::GameObject& object, ui::UIBinderController& controller,
                                ui::BaseViewModel& view, const std::string& key, bool large);
// A button that calls the view's method `method` on a click.
ui::VornButton& BindButton(engine::GameObject& object, ui::UIBinderController& controller,
                           ui::BaseViewModel& view, const std::string& method, engine::Color color);
// A fade of the root's canvas group, `from` to `to` alpha, as the child `name` of "Animations".
ui::CanvasGroupFadeAnimation& Fade(engine::GameObject& root, const char* name, float from, float to,
                                   float seconds);

}  // namespace meta::authoring
