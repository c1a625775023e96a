// The simple class name of a saved type, as save names, file names and error texts use it.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace framework {

// Taken from the compiler's type information, without namespaces.
template <class T>
const std::string& RecordName() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string full = demangled != nullptr ? demangled : typeid(T).name();
        std::free(demangled);
        auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name;
}

}  // namespace framework
