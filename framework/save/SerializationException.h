// The error every decoding or encoding fault of a saved record raises: a damaged or foreign save
// file, a record written by a newer build, or a record that cannot be written.
#pragma once

#include <string>

#include "engine/base/Exceptions.h"

namespace framework {

class SerializationException : public engine::Exception {
public:
    explicit SerializationException(std::string message) : engine::Exception(std::move(message)) {}
    const char* TypeName() const noexcept override { return "SerializationException"; }
};

}  // namespace framework
