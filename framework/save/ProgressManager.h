// The one implementation of `IProgressManager`: lists of units per record type and the record
// cache, in insertion order.
#pragma once

#include <unordered_map>

#include "framework/save/IProgressManager.h"
#include "framework/save/OrderedDictionary.h"

namespace framework {

// Stores units, callback receivers and loaded records behind the IProgressManager interface. Two
// maps of the same shape separate readers from writers, and ListsOf picks between them, so the
// unit methods are written once for both kinds. Records are type-erased, which is why each is
// cached beside the type_index needed to interpret it. Only the records are shared in ownership;
// units and receivers are plain pointers.
class ProgressManager : public IProgressManager {
public:
    ENGINE_TYPE_NAME(ProgressManager)
    ProgressManager() = default;

    std::shared_ptr<void> FindCachedRecord(const std::string& id, std::type_index& type) const override;
    void CacheRecord(const std::string& id, std::type_index type, std::shared_ptr<void> record) override;

protected:
    void AddCallbackReceiver(IProgressCallbackReceiverBase* receiver) override;
    void RemoveCallbackReceiver(IProgressCallbackReceiverBase* receiver) override;
    std::vector<IProgressCallbackReceiverBase*> CallbackReceivers() const override;
    bool IsCallbackReceiver(IProgressCallbackReceiverBase* receiver) const override;

    void AddUnit(Kind kind, std::type_index type, IProgressUnit* unit) override;
    void RemoveUnit(Kind kind, std::type_index type, IProgressUnit* unit) override;
    std::vector<IProgressUnit*> Units(Kind kind, std::type_index type) const override;
    bool IsUnit(Kind kind, std::type_index type, IProgressUnit* unit) const override;

    std::vector<std::shared_ptr<void>> CachedRecords(std::type_index type) const override;

private:
    struct CachedRecord {
        // type_index has no default constructor, while a dictionary slot must be
        // default-constructible, so an initial type is needed.
        std::type_index type = typeid(void);
        std::shared_ptr<void> record;
    };
    using UnitLists = std::unordered_map<std::type_index, std::vector<IProgressUnit*>>;

    // Any kind other than Reader selects the writers.
    UnitLists& ListsOf(Kind kind) { return kind == Kind::Reader ? readers_ : writers_; }
    const UnitLists& ListsOf(Kind kind) const { return kind == Kind::Reader ? readers_ : writers_; }

    std::vector<IProgressCallbackReceiverBase*> progressCallbacksReceivers_;
    // No method removes an id, so no slot is ever reused and enumeration follows the order in
    // which ids were first cached.
    OrderedDictionary<std::string, CachedRecord> progressCache_;
    UnitLists readers_;
    UnitLists writers_;
};

}  // namespace framework
