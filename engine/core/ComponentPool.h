// Engine-internal: the memory components live in. Components of one size class are cut from
// shared slabs, so the components a loop creates lie side by side and the per-frame walks read
// them in order instead of jumping across the heap. A freed block goes back to its class for the
// next component of that size. Sanitizer builds allocate each component from the heap, so a use
// after free is still reported.
#pragma once

#include <cstddef>

namespace engine::detail {

void* AllocateComponent(std::size_t size);
void FreeComponent(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
