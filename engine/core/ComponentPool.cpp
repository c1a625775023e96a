#include "engine/core/ComponentPool.h"

#include <mutex>
#include <new>

#include "engine/base/Sanitizers.h"

namespace engine::detail {
namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t Classes = 32;  // blocks up to 512 bytes; larger components use the heap
constexpr std::size_t SlabBytes = 64 * 1024;
constexpr bool PoolComponents = !AddressSanitizerBuild;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the class's newest slab
    char* end = nullptr;
};

// Components are made and freed on the main thread; the lock only keeps a stray other thread safe.
struct Pool {
    std::mutex lock;
    SizeClass classes[Classes];
};

// Never destroyed: a component held by a static may be freed after every static of this file is
// gone, and the slabs go with the process.
Pool& ThePool() {
    static Pool& pool = *new Pool();
    return pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule - 1;
}

}  // namespace

void* AllocateComponent(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (!PoolComponents || c >= Classes) {
        return ::operator new(size);
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    SizeClass& sizeClass = pool.classes[c];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    const std::size_t blockBytes = (c + 1) * Granule;
    if (sizeClass.next == nullptr || static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes) {
        auto* slab = static_cast<char*>(::operator new(SlabBytes));
        sizeClass.next = slab;
        sizeClass.end = slab + SlabBytes;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

void FreeComponent(void* block, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (!PoolComponents || c >= Classes) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.classes[c].free;
    pool.classes[c].free = freed;
}

}  // namespace engine::detail
