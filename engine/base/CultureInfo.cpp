/*
 * Keeps one mutable current culture beside a constant invariant one, both built on first use.
 */
#include "engine/base/CultureInfo.h"

namespace engine {
namespace {

CultureInfo& CurrentSlot() {
    static CultureInfo current("", ".", ",");
    return current;
}

}  // namespace

CultureInfo::CultureInfo(std::string name, std::string decimalSeparator, std::string groupSeparator)
    : name_(std::move(name)),
      decimalSeparator_(std::move(decimalSeparator)),
      groupSeparator_(std::move(groupSeparator)) {}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant("", ".", ",");
    return invariant;
}

const CultureInfo& CultureInfo::Current() {
    return CurrentSlot();
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    // Passing Current() back in would be a self-assignment, so it is skipped; otherwise the object
    // is overwritten in place.
    if (&culture != &CurrentSlot()) {
        CurrentSlot() = culture;
    }
}

}  // namespace engine
