/*
 * Keeps registered actions in a state shared by source, tokens and registrations until Cancel runs
 * them or Dispose erases them by id.
 */
#include "engine/async/CancellationToken.h"

#include <algorithm>

void CancellationTokenRegistration::Dispose()
{
    if (auto state = state_.lock())
        std::erase_if(state->actions, [this](const auto& a) { return a.first == id_; });
    state_.reset();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> action) const
{
    if (!state_)
        return {};
    if (state_->cancelled)
    {
        action();
        return {};
    }
    uint64_t id = state_->nextId++;
    state_->actions.emplace_back(id, std::move(action));
    return CancellationTokenRegistration(state_, id);
}

void CancellationTokenSource::Cancel()
{
    if (state_->cancelled)
        return;
    // Set before the actions run, so one that registers another has it run at once, and a nested
    // Cancel returns.
    state_->cancelled = true;
    // Walking a local list lets actions call Dispose without disturbing the loop.
    auto actions = std::move(state_->actions);
    state_->actions.clear();
    for (auto& [id, action] : actions)
        action();
}
