/*
 * Puts the incoming string into the authored format: with "x{0}", "5" becomes "x5".
 */
#include "ui/binding/StringFormatConverter.h"

#include "engine/base/StringFormat.h"

namespace ui {

std::string StringFormatConverter::Convert(const std::string& value) {
    if (format_.empty()) {
        return value;
    }
    return engine::StringFormat::Format(format_, value);
}

}  // namespace ui
