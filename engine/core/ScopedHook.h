#pragma once
// Puts a value into a process-wide hook for as long as the guard lives, then puts back the value
// it found there. Guards of one scope unwind in reverse, so hooks that lean on each other (the
// analytics sink on the store, the store on the platform) come down in the right order on every
// way out of the scope, early returns included.
//
//   ScopedHook store(&KeyValueStore::SetShared, &myStore);   // a setter answering the old value
//   ScopedHook painter(AutoPainter::chooseColour, choose);   // a hook variable
#include <functional>
#include <type_traits>
#include <utility>

template <typename T>
class ScopedHook
{
public:
    // A hook kept in a variable.
    ScopedHook(T& slot, std::type_identity_t<T> value)
        : previous_(std::exchange(slot, std::move(value))),
          restore_([&slot](T old) { slot = std::move(old); })
    {
    }
    // A hook behind a setter that installs a value and answers the one it replaced.
    ScopedHook(T (*install)(T), std::type_identity_t<T> value)
        : previous_(install(std::move(value))), restore_([install](T old) { install(std::move(old)); })
    {
    }
    ~ScopedHook() { restore_(std::move(previous_)); }

    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    T previous_;
    std::function<void(T)> restore_;
};
