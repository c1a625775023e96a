// The one place that includes the coroutine support header. Desktop toolchains ship <coroutine>;
// the web toolchain still ships only the experimental header, whose names live in
// std::experimental. Everything in the engine spells the names through engine::coro.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "Failed to find coroutine support: the toolchain has neither <coroutine> nor <experimental/coroutine>"
#endif
