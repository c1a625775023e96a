// Formats a string into an authored composite format as its only argument ("{0}"); an empty
// format passes the input on unchanged.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "ui/binding/ValueConverter.h"

namespace ui {

class StringFormatConverter : public ValueConverter<std::string> {
    ENGINE_TYPE_NAME(StringFormatConverter)

public:
    // Throws FormatException for a malformed format.
    std::string Convert(const std::string& value) override;

    const std::string& Format() const { return format_; }
    void SetFormat(std::string format) { format_ = std::move(format); }

private:
    std::string format_;
};

}  // namespace ui
