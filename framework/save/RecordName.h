// The simple class name of a saved type, as save names, file names and error texts use it: the
// name the class declares with ENGINE_TYPE_NAME, else the compiler's without namespaces.
#pragma once

#include <string>

#include "engine/base/TypeName.h"

namespace framework {

template <class T>
const std::string& RecordName() {
    static const std::string name(engine::TypeNameOf<T>());
    return name;
}

}  // namespace framework
