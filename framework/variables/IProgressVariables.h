// Named bool flags and int counters that the game keeps beside its player record: notification
// dots, played animations, markers of tutorial steps. Bools and ints are separate namespaces.
// Every variable is observable; the whole store is saved as one `ProgressVariablesData` record.
#pragma once

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/Disposable.h"

namespace framework {

class IProgressVariables {
public:
    ENGINE_TYPE_NAME(IProgressVariables)
    virtual ~IProgressVariables() = default;

    // True once a saved record has been applied; defaults do not count.
    virtual bool IsInitialized() const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual bool ContainsBool(const std::string& key) const = 0;
    virtual bool ContainsInt(const std::string& key) const = 0;
    // The value, or `defaultValue` without creating the key.
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual void DeleteBool(const std::string& key) = 0;
    virtual void DeleteInt(const std::string& key) = 0;
    // Creates an absent key with false / 0 (which is then saved); `onNext` gets the current value
    // at once and every change after.
    virtual engine::Disposable ObserveBool(const std::string& key, std::function<void(bool)> onNext) = 0;
    virtual engine::Disposable ObserveInt(const std::string& key,
                                          std::function<void(std::int32_t)> onNext) = 0;

    // bool and int only; any other type throws `engine::NotSupportedException`.
    template <class T>
    engine::Disposable Observe(const std::string& key, std::function<void(T)> onNext) {
        if constexpr (std::is_same_v<T, bool>) {
            return ObserveBool(key, std::move(onNext));
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return ObserveInt(key, std::move(onNext));
        } else {
            throw engine::NotSupportedException("Type " + FullTypeName<T>() + " is not supported");
        }
    }

private:
    template <class T>
    static std::string FullTypeName() {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string text = name != nullptr ? name : typeid(T).name();
        std::free(name);
        return text;
    }
};

}  // namespace framework
