// Whether the build runs under AddressSanitizer. The engine's recycling allocators step aside then,
// so a use after free of what they hand out is still reported.
#pragma once

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSanitizerBuild = true;
#else
inline constexpr bool AddressSanitizerBuild = false;
#endif
#else
inline constexpr bool AddressSanitizerBuild = false;
#endif

}  // namespace engine
