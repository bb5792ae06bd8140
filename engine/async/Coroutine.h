#pragma once
// The standard coroutine names, also where the library has them only in <experimental/coroutine>
// (the web toolchain's libc++), so that the tasks are written once against std::.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std
{
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
