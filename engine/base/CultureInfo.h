// The number conventions used when formatting text: the decimal and group separators. The
// invariant culture is fixed ('.' and ','); the current culture is what user-facing text uses and
// can be set, for example from the device's language (by default it matches the invariant one).
// Main thread only.
#pragma once

#include <string>

namespace engine {

class CultureInfo {
public:
    CultureInfo(std::string name, std::string decimalSeparator, std::string groupSeparator);

    static const CultureInfo& Invariant();
    // The reference stays valid: `SetCurrent` changes the object it refers to.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);

    const std::string& Name() const { return name_; }
    const std::string& NumberDecimalSeparator() const { return decimalSeparator_; }
    const std::string& NumberGroupSeparator() const { return groupSeparator_; }

private:
    std::string name_;
    std::string decimalSeparator_;
    std::string groupSeparator_;
};

}  // namespace engine
