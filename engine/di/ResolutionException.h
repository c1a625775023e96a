// The error of a resolution that cannot be served: a type nobody registered, a circular
// dependency, or a class that declares no constructor for injection. The message names the type
// and the chain of classes that were being built when it was asked for.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {

class ResolutionException : public Exception {
public:
    ResolutionException(std::string message, std::type_index type, std::vector<std::string> chain = {})
        : Exception(std::move(message)), type_(type), chain_(std::move(chain)) {}
    const char* TypeName() const noexcept override { return "ResolutionException"; }

    // The type that could not be resolved.
    std::type_index Type() const noexcept { return type_; }
    // Outermost first: the classes under construction when the type was asked for.
    const std::vector<std::string>& Chain() const noexcept { return chain_; }

private:
    std::type_index type_;
    std::vector<std::string> chain_;
};

}  // namespace engine
