/*
 * Keeps the registrations and cached records that the rest of the save system asks for. Units are
 * filed by kind and then by record type, callback receivers sit in one flat list, and records are
 * cached by id together with their type. The lists hold plain pointers in registration order, and
 * queries return copies of them.
 */
#include "framework/save/ProgressManager.h"

namespace framework {
namespace {

// Drops one occurrence, so an item added twice needs two removals. The others keep their order,
// and an absent item is ignored.
template <class P>
void RemoveFirst(std::vector<P*>& list, P* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

void ProgressManager::AddCallbackReceiver(IProgressCallbackReceiverBase* receiver) {
    progressCallbacksReceivers_.push_back(receiver);
}

void ProgressManager::RemoveCallbackReceiver(IProgressCallbackReceiverBase* receiver) {
    RemoveFirst(progressCallbacksReceivers_, receiver);
}

std::vector<IProgressCallbackReceiverBase*> ProgressManager::CallbackReceivers() const {
    return progressCallbacksReceivers_;
}

bool ProgressManager::IsCallbackReceiver(IProgressCallbackReceiverBase* receiver) const {
    return std::find(progressCallbacksReceivers_.begin(), progressCallbacksReceivers_.end(), receiver) !=
           progressCallbacksReceivers_.end();
}

void ProgressManager::AddUnit(Kind kind, std::type_index type, IProgressUnit* unit) {
    ListsOf(kind)[type].push_back(unit);
}

void ProgressManager::RemoveUnit(Kind kind, std::type_index type, IProgressUnit* unit) {
    auto& lists = ListsOf(kind);
    if (auto found = lists.find(type); found != lists.end()) {
        RemoveFirst(found->second, unit);
    }
}

// Being a copy, the result stays valid as a list if units register or unregister while the caller
// walks it; an unknown type gives an empty one.
std::vector<IProgressUnit*> ProgressManager::Units(Kind kind, std::type_index type) const {
    const auto& lists = ListsOf(kind);
    auto found = lists.find(type);
    return found == lists.end() ? std::vector<IProgressUnit*>{} : found->second;
}

bool ProgressManager::IsUnit(Kind kind, std::type_index type, IProgressUnit* unit) const {
    const auto& lists = ListsOf(kind);
    auto found = lists.find(type);
    return found != lists.end() &&
           std::find(found->second.begin(), found->second.end(), unit) != found->second.end();
}

// Scans the whole cache, as it is keyed by id and not by type. The pointers returned share the
// cached records.
std::vector<std::shared_ptr<void>> ProgressManager::CachedRecords(std::type_index type) const {
    std::vector<std::shared_ptr<void>> records;
    for (const auto& entry : progressCache_) {
        if (entry.value.type == type) {
            records.push_back(entry.value.record);
        }
    }
    return records;
}

// `type` is written only when the id is found, so a caller must not rely on it after a miss.
std::shared_ptr<void> ProgressManager::FindCachedRecord(const std::string& id, std::type_index& type) const {
    const CachedRecord* found = progressCache_.Find(id);
    if (found == nullptr) {
        return nullptr;
    }
    type = found->type;
    return found->record;
}

// Caching a known id replaces both type and record but keeps the entry's place in the order.
void ProgressManager::CacheRecord(const std::string& id, std::type_index type, std::shared_ptr<void> record) {
    progressCache_.Set(id, CachedRecord{type, std::move(record)});
}

}  // namespace framework
