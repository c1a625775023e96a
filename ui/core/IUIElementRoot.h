// Marks the root of a screen or popup, so that any component can find the view that encloses it
// by searching its parents for this interface.
#pragma once

namespace ui {

class IUIElementRoot {
public:
    virtual ~IUIElementRoot() = default;
};

}  // namespace ui
