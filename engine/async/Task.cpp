/*
 * Logs a stored failure by rethrowing it to reach its message, and joins tasks by awaiting them
 * one after another.
 */
#include "engine/async/Task.h"

#include "engine/core/Log.h"

void task_detail::LogUnobserved(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        Log::Error("Unobserved task exception: {0}", e.what());
    }
    catch (...)
    {
        Log::Error("Unobserved task exception of unknown type");
    }
}

Task<> WhenAll(std::vector<Task<>> tasks)
{
    std::exception_ptr first;
    for (auto& t : tasks)
    {
        try
        {
            co_await t;
        }
        catch (...)
        {
            // Catching here lets the remaining tasks be awaited too; the failure kept is the first
            // in list order, not in time.
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}
