#pragma once
// The C++20 coroutine support types under their standard names. A standard library that still
// keeps them only as the pre-standard <experimental/coroutine> (the compiler itself accepts
// coroutines in C++20 mode) gets the same names brought into std, which is where the compiler
// looks for them.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
