#pragma once
// Cooperative cancellation: a source cancels, tokens handed out by it report it and run the
// actions registered on them, once, in the order registered.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cancel_detail
{
struct State
{
    bool cancelled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> actions;
};
} // namespace cancel_detail

class CancellationTokenRegistration
{
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::weak_ptr<cancel_detail::State> state, uint64_t id)
        : state_(std::move(state)), id_(id)
    {
    }
    // Forgets the action; harmless when it already ran or was forgotten.
    void Dispose();

private:
    std::weak_ptr<cancel_detail::State> state_;
    uint64_t id_ = 0;
};

class CancellationToken
{
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<cancel_detail::State> state) : state_(std::move(state)) {}

    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Runs `action` on cancellation, or at once when already cancelled.
    CancellationTokenRegistration Register(std::function<void()> action) const;

private:
    std::shared_ptr<cancel_detail::State> state_;
};

class CancellationTokenSource
{
public:
    CancellationTokenSource() : state_(std::make_shared<cancel_detail::State>()) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    // Cancels once; later calls do nothing.
    void Cancel();

private:
    std::shared_ptr<cancel_detail::State> state_;
};
