// A start-up step's place in the start order. A step without it starts after all others.
#pragma once

#include <limits>

#include "engine/base/TypeName.h"
#include "framework/commands/IApplicationInitializationStep.h"

namespace framework {

class IHaveInitializeOrder {
public:
    ENGINE_TYPE_NAME(IHaveInitializeOrder)
    virtual ~IHaveInitializeOrder() = default;
    virtual int Order() const = 0;

    // The order a pipeline sorts a step by: its own, or the largest int when it declares none.
    static int OrderOf(const IApplicationInitializationStep& step) {
        if (const auto* ordered = dynamic_cast<const IHaveInitializeOrder*>(&step)) {
            return ordered->Order();
        }
        return std::numeric_limits<int>::max();
    }
};

}  // namespace framework
