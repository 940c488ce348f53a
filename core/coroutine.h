// The coroutine names the game uses: from <coroutine>, or from <experimental/coroutine> on a
// standard library that has only that (libc++ 13 of the web build).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace torva::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace torva::co
#else
#include <experimental/coroutine>
namespace torva::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace torva::co
#endif
