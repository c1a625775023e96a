// The balance service: game-design objects by id. `InitializeAsync` fills it once at start-up;
// before that, and for an id that was never registered, `Get` answers null and the caller uses its
// own default. Asking for a registered id as the wrong class is a programming error and throws.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/async/Task.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "framework/balance/BalanceKey.h"
#include "framework/balance/IBalanceObject.h"

namespace framework {

using BalanceProgress = std::function<void(float)>;

class IBalance {
    ENGINE_TYPE_NAME(IBalance)
public:
    virtual ~IBalance() = default;

    // The object under `id` as a T; null when nothing is registered under it. Throws
    // InvalidCastException when the object is of another class.
    template <class T>
    std::shared_ptr<T> Get(const BalanceKey& id) const {
        std::shared_ptr<IBalanceObject> found = Find(id);
        if (found == nullptr) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(found);
        if (typed == nullptr) {
            throw engine::InvalidCastException("Failed to get balance object '" + id.Id() + "': it is a " +
                                               std::string(engine::RuntimeTypeNameOf(*found)) + ", not a " +
                                               std::string(engine::TypeNameOf<T>()));
        }
        return typed;
    }

    // Loads and registers every balance object; `onProgress` (optional) sees the fraction loaded.
    virtual engine::Task<> InitializeAsync(BalanceProgress onProgress = {}) = 0;

    // Throws InvalidOperationException "Balance object with id <id> already exists" for a taken id.
    template <class T>
    void Register(std::shared_ptr<T> balanceObject) {
        static_assert(std::is_base_of_v<IBalanceObject, T>, "balance objects implement IBalanceObject");
        if (balanceObject == nullptr) {
            throw engine::ArgumentNullException("balanceObject");
        }
        const IBalanceObject& object = *balanceObject;
        RegisterObject(std::move(balanceObject), typeid(T), typeid(object));
    }

    // The untyped forms behind Get and Register.
    virtual std::shared_ptr<IBalanceObject> Find(const BalanceKey& key) const = 0;
    virtual void RegisterObject(std::shared_ptr<IBalanceObject> balanceObject, std::type_index staticType,
                                std::type_index runtimeType) = 0;
};

}  // namespace framework
