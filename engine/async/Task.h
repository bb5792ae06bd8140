#pragma once
// Awaitable tasks on C++20 coroutines, in the manner the game's routines expect: a routine
// starts at once when called (eager), `co_await` on an unfinished task suspends, and whoever
// completes the task resumes its awaiters synchronously, inside the completing call. Awaiting a
// failed task rethrows its exception in the awaiter; a failure that nobody observes is logged
// when the last reference to the task goes away. A task whose every producer is gone unfinished
// (all copies of its completion source, or the routine that would return it) can never complete:
// the routines waiting on it are destroyed without being resumed, which frees their frames.
#include "engine/async/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace task_detail
{
struct Unit
{
};
void LogUnobserved(const std::exception_ptr& error);

template <typename T>
class State
{
public:
    using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;

    ~State()
    {
        if (error_ && !observed_)
            LogUnobserved(error_);
    }

    bool Done() const { return done_; }
    bool Faulted() const { return done_ && error_ != nullptr; }

    bool TrySetValue(Value value)
    {
        if (done_)
            return false;
        value_.emplace(std::move(value));
        Finish();
        return true;
    }
    bool TrySetError(std::exception_ptr error)
    {
        if (done_)
            return false;
        error_ = std::move(error);
        Finish();
        return true;
    }
    // The caller keeps the state alive: destroying `h` may drop the last task on it.
    void AddContinuation(std::coroutine_handle<> h)
    {
        if (abandoned_)
            h.destroy();
        else
            continuations_.push_back(h);
    }
    void AddCallback(std::function<void()> callback)
    {
        if (done_)
            callback();
        else if (!abandoned_)
            callbacks_.push_back(std::move(callback));
    }
    // The last producer is gone: when unfinished, the task never will be, so its waiting
    // routines are destroyed (their own tasks in turn are abandoned) and its callbacks dropped.
    void Abandon()
    {
        if (done_ || abandoned_)
            return;
        abandoned_ = true;
        auto continuations = std::move(continuations_);
        callbacks_.clear();
        for (auto h : continuations)
            h.destroy();
    }
    Value& Get()
    {
        observed_ = true;
        if (error_)
            std::rethrow_exception(error_);
        return *value_;
    }
    std::exception_ptr Error()
    {
        observed_ = true;
        return error_;
    }

private:
    void Finish()
    {
        done_ = true;
        // Continuations may add more; take the lists first.
        auto continuations = std::move(continuations_);
        auto callbacks = std::move(callbacks_);
        if (error_ && (!continuations.empty() || !callbacks.empty()))
            observed_ = true;
        for (auto h : continuations)
            h.resume();
        for (auto& c : callbacks)
            c();
    }

    std::optional<Value> value_;
    std::exception_ptr error_;
    std::vector<std::coroutine_handle<>> continuations_;
    std::vector<std::function<void()>> callbacks_;
    bool done_ = false;
    bool abandoned_ = false;
    bool observed_ = false;
};

// Shared by the copies of one completion source; the last copy to go abandons the task.
template <typename T>
struct Producer
{
    explicit Producer(std::shared_ptr<State<T>> s) : state(std::move(s)) {}
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;
    ~Producer() { state->Abandon(); }
    std::shared_ptr<State<T>> state;
};
} // namespace task_detail

template <typename T = void>
class Task;

template <typename T>
class TaskCompletionSource;

// Thrown into awaiters of a task whose source was cancelled.
class TaskCanceledException : public std::runtime_error
{
public:
    TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

template <typename T>
class Task
{
public:
    using State = task_detail::State<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->Done(); }
    bool IsFaulted() const { return state_ && state_->Faulted(); }
    // The result of a finished task; rethrows its failure.
    decltype(auto) Result() const
    {
        if constexpr (std::is_void_v<T>)
            state_->Get();
        else
            return (state_->Get());
    }
    std::exception_ptr Exception() const { return state_ ? state_->Error() : nullptr; }
    // Runs `callback` when the task ends (at once when it already has).
    void ContinueWith(std::function<void()> callback) const { state_->AddCallback(std::move(callback)); }

    bool await_ready() const noexcept { return !state_ || state_->Done(); }
    void await_suspend(std::coroutine_handle<> h) const
    {
        // This task lives in the frame of `h`, which an abandoned state destroys at once.
        auto state = state_;
        state->AddContinuation(h);
    }
    decltype(auto) await_resume() const
    {
        if constexpr (std::is_void_v<T>)
        {
            if (state_)
                state_->Get();
        }
        else if constexpr (std::is_copy_constructible_v<T>)
            return T(state_->Get()); // every awaiter gets the value, not just the first
        else
            return std::move(state_->Get());
    }

    struct PromiseBase
    {
        PromiseBase() = default;
        PromiseBase(const PromiseBase&) = delete;
        PromiseBase& operator=(const PromiseBase&) = delete;
        // A routine destroyed before it returned abandons its task.
        ~PromiseBase() { state->Abandon(); }
        std::shared_ptr<State> state = std::make_shared<State>();
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { state->TrySetError(std::current_exception()); }
    };
    struct ValuePromise : PromiseBase
    {
        template <typename U>
        void return_value(U&& value)
        {
            this->state->TrySetValue(std::forward<U>(value));
        }
    };
    struct VoidPromise : PromiseBase
    {
        void return_void() { this->state->TrySetValue({}); }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

    static Task FromResult() requires std::is_void_v<T>
    {
        auto state = std::make_shared<State>();
        state->TrySetValue({});
        return Task(state);
    }
    template <typename U>
    static Task FromResult(U&& value) requires(!std::is_void_v<T>)
    {
        auto state = std::make_shared<State>();
        state->TrySetValue(std::forward<U>(value));
        return Task(state);
    }

private:
    std::shared_ptr<State> state_;
};

template <typename T = void>
class TaskCompletionSource
{
public:
    using State = task_detail::State<T>;

    TaskCompletionSource() : producer_(std::make_shared<Producer>(std::make_shared<State>())) {}

    Task<T> GetTask() const { return Task<T>(state()); }
    bool IsCompleted() const { return state()->Done(); }

    void SetResult() requires std::is_void_v<T> { state()->TrySetValue({}); }
    bool TrySetResult() requires std::is_void_v<T> { return state()->TrySetValue({}); }
    template <typename U>
    void SetResult(U&& value) requires(!std::is_void_v<T>)
    {
        state()->TrySetValue(std::forward<U>(value));
    }
    template <typename U>
    bool TrySetResult(U&& value) requires(!std::is_void_v<T>)
    {
        return state()->TrySetValue(std::forward<U>(value));
    }
    bool TrySetException(std::exception_ptr error) { return state()->TrySetError(std::move(error)); }
    void SetException(std::exception_ptr error) { state()->TrySetError(std::move(error)); }
    bool TrySetCanceled() { return state()->TrySetError(std::make_exception_ptr(TaskCanceledException())); }

private:
    using Producer = task_detail::Producer<T>;
    const std::shared_ptr<State>& state() const { return producer_->state; }

    std::shared_ptr<Producer> producer_;
};

// Completes when every task has ended; the first failure, if any, is rethrown to its awaiter.
Task<> WhenAll(std::vector<Task<>> tasks);
