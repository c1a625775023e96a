// Process-wide pool of dictionaries from TKey to TValue; a released dictionary comes back empty.
#pragma once

#include <unordered_map>

#include "framework/di/StaticPool.h"

namespace framework {

template <class TKey, class TValue>
class VornDictionaryPool
    : public StaticPool<VornDictionaryPool<TKey, TValue>, std::unordered_map<TKey, TValue>> {
public:
    static void OnRelease(std::unordered_map<TKey, TValue>& dictionary) { dictionary.clear(); }
};

}  // namespace framework
