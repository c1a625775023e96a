// A component that shows a record handed to it. `UIViewComponentT<T>` takes records of T, passed
// as `std::shared_ptr<const T>`; anything else, none included, is ignored.
#pragma once

#include <any>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace ui {

class UIViewComponent : public engine::Behaviour {
    ENGINE_TYPE_NAME(UIViewComponent)

public:
    virtual void UpdateView(const std::any& data) = 0;

protected:
    UIViewComponent() = default;
};

template <class T>
class UIViewComponentT : public UIViewComponent {
public:
    void UpdateView(const std::any& data) override {
        const auto* record = std::any_cast<std::shared_ptr<const T>>(&data);
        if (record != nullptr && *record != nullptr) {
            UpdateView(**record);
        }
    }
    virtual void UpdateView(const T& data) = 0;

protected:
    UIViewComponentT() = default;
};

}  // namespace ui
