// Casting an object handed out through an interface back to the class that was asked for; an
// object of another class is an InvalidCastException rather than a null that surfaces later.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"

namespace framework {

// Null stays null.
template <class T, class U>
std::shared_ptr<T> CheckedPointerCast(std::shared_ptr<U> object) {
    auto cast = std::dynamic_pointer_cast<T>(object);
    if (object && !cast) {
        throw engine::InvalidCastException("Unable to cast object of type '" +
                                           std::string(engine::TypeNames::Find(typeid(*object))) +
                                           "' to type '" + std::string(engine::TypeNameOf<T>()) + "'.");
    }
    return cast;
}

}  // namespace framework
