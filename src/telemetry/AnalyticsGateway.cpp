/*
 * Events and user properties take one path: they go straight to the service once it is ready and
 * wait in cache_ until then. Start stores the service and asks for its check; a positive answer
 * leads to MarkReady, which runs the waiting callbacks and then empties the cache in the order of
 * arrival. lock_ guards the service pointer, the ready flag, the cache and the callback list, but
 * the ready callbacks run after it is released.
 */
#include "telemetry/AnalyticsGateway.h"

#include "engine/core/Log.h"
#include "telemetry/LogPolicy.h"

AnalyticsGateway& AnalyticsGateway::Instance()
{
    static AnalyticsGateway gateway;
    return gateway;
}

void AnalyticsGateway::Start(AnalyticsService* service)
{
    {
        // The lock is released before CheckDependencies, since the answer may arrive on another
        // thread and needs the lock in MarkReady.
        std::lock_guard guard(lock_);
        service_ = service;
    }
    if (service)
        service->CheckDependencies(
            [this](bool ok)
            {
                if (ok)
                    MarkReady();
                else
                    Log::Error("analytics service is not available; events stay cached");
            });
}

void AnalyticsGateway::MarkReady()
{
    // Swapped out under the lock and run without it, so a slow callback does not hold up other
    // threads that use the gateway.
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard guard(lock_);
        ready_ = true;
        callbacks.swap(readyCallbacks_);
    }
    for (auto& callback : callbacks)
        callback();
    std::lock_guard guard(lock_);
    auto cached = std::move(cache_);
    // A moved-from vector has no specified content, so it is emptied explicitly before reuse.
    cache_.clear();
    for (const auto& item : cached)
        Deliver(item);
}

void AnalyticsGateway::OnReady(std::function<void()> callback)
{
    {
        std::lock_guard guard(lock_);
        if (!ready_)
        {
            readyCallbacks_.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

bool AnalyticsGateway::IsReady()
{
    std::lock_guard guard(lock_);
    return ready_;
}

size_t AnalyticsGateway::CachedCount()
{
    std::lock_guard guard(lock_);
    return cache_.size();
}

AnalyticsParams AnalyticsGateway::Convert(const EventParams& attributes)
{
    AnalyticsParams params;
    for (const auto& [key, value] : attributes)
    {
        // Bools become the texts "True" and "False", integers widen to int64_t and floats to
        // double: an int32_t 7 arrives as an int64_t 7.
        AnalyticsValue converted = std::visit(
            [](const auto& v) -> AnalyticsValue
            {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    return std::string(v ? "True" : "False");
                else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                    return static_cast<int64_t>(v);
                else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                    return static_cast<double>(v);
                else
                    return v;
            },
            value);
        params.emplace_back(key, std::move(converted));
    }
    return params;
}

// Callers hold lock_. A standard exception is logged here, so one failing item does not stop
// MarkReady from sending the rest.
void AnalyticsGateway::Deliver(const std::variant<PendingEvent, AttrEvent>& item)
{
    try
    {
        if (const auto* event = std::get_if<PendingEvent>(&item))
            service_->LogEvent(event->eventId, Convert(event->attributes));
        else if (const auto* attr = std::get_if<AttrEvent>(&item))
            service_->SetUserProperty(attr->eventId, attr->value);
    }
    catch (const std::exception& e)
    {
        Log::Error("analytics delivery failed: {0}", e.what());
    }
}

void AnalyticsGateway::LogEvent(const std::string& eventId, const EventParams& attributes)
{
    try
    {
        // Sampling comes before caching, so the decision is made once per event and a dropped
        // event takes no room in the cache.
        if (!LogPolicy::Instance().ShouldLog(eventId))
            return;
        std::lock_guard guard(lock_);
        if (ready_ && service_)
            Deliver(PendingEvent{eventId, attributes});
        else
            cache_.emplace_back(PendingEvent{eventId, attributes});
    }
    catch (const std::exception& e)
    {
        Log::Error("analytics event {0} failed: {1}", eventId, e.what());
    }
}

void AnalyticsGateway::SetUserProperty(const std::string& name, const std::string& value)
{
    std::lock_guard guard(lock_);
    if (ready_ && service_)
        Deliver(AttrEvent{name, value});
    else
        cache_.emplace_back(AttrEvent{name, value});
}

void AnalyticsGateway::Reset()
{
    std::lock_guard guard(lock_);
    service_ = nullptr;
    ready_ = false;
    cache_.clear();
    readyCallbacks_.clear();
}
