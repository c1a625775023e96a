// The item views of the level being played, as the boosters reach them: the level's scene object
// from the view factory and the controller on it. Null when either is missing.
#pragma once

#include "level/content/ILevelViewFactory.h"
#include "level/view/HiddenItemsViewController.h"

namespace meta {

inline level::HiddenItemsViewController* FindLevelController(const level::ILevelViewFactory& factory) {
    engine::GameObject* view = factory.GetViewInstance().Get();
    return view != nullptr ? view->GetComponentInChildren<level::HiddenItemsViewController>(true) : nullptr;
}

}  // namespace meta
