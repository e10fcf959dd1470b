#pragma once
// The desktop compilers ship <coroutine>; the web toolchain's library has only <experimental/coroutine>.
// Everything else names `coro::`.

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#endif
