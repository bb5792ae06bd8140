/*
 * Carries work off the frame and brings its results back as actions that OnFrame runs. Workers
 * touch only the Inbox, which they share by shared_ptr, and not the WebRequests object. Send, Post
 * and RunOffFrame all end in Inbox::Push, so callbacks run in OnFrame and not inside the call that
 * asked for them.
 */
#include "engine/net/WebRequests.h"

#include "engine/core/Log.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Shared with the workers, so a worker that finishes after the engine is gone still has
// somewhere to put its answer.
struct WebRequests::Inbox
{
    mutable std::mutex lock;
    mutable std::condition_variable posted;
    std::vector<std::function<void()>> actions;
    bool closed = false;

    void Push(std::function<void()> action)
    {
        {
            std::lock_guard guard(lock);
            // After the destructor has closed the inbox late answers are dropped, so no callback
            // runs with a dead WebRequests pointer.
            if (closed)
                return;
            actions.push_back(std::move(action));
        }
        // Notified after the lock is released, so a woken waiter can take it at once.
        posted.notify_all();
    }
};

WebRequests::WebRequests(Engine&) : inbox_(std::make_shared<Inbox>()), transport_(&WebRequest::Get) {}

WebRequests::~WebRequests()
{
    std::lock_guard guard(inbox_->lock);
    inbox_->closed = true;
    inbox_->actions.clear();
}

WebRequests& WebRequests::Get(Engine& engine)
{
    if (auto* requests = engine.GetSystem<WebRequests>())
        return *requests;
    return engine.AddSystem<WebRequests>(FramePhase::Routines, engine);
}

void WebRequests::SetTransport(Transport transport)
{
    // Read before the move below, which may leave the argument empty.
    defaultTransport_ = !transport;
    transport_ = transport ? std::move(transport) : Transport(&WebRequest::Get);
}

void WebRequests::Send(const std::string& url, Callback onDone, WebRequestOptions options)
{
    ++inFlight_;
    std::shared_ptr<Inbox> inbox = inbox_;
    Transport transport = transport_;
    auto finish = [this, onDone = std::move(onDone)](const WebResponse& response)
    {
        // Counted down before the callback, so one that throws does not leave the request in
        // flight.
        --inFlight_;
        if (onDone)
            onDone(response);
    };
    // A transport that was set skips the platform's own, so it sees each request.
    if (defaultTransport_ && WebRequest::Start(url, options,
                                               [inbox, finish](const WebResponse& response) mutable
                                               { inbox->Push([finish, response] { finish(response); }); }))
        return;
    try
    {
        // The thread gets a copy of finish, which leaves the original for the catch below if no
        // thread starts.
        std::thread(
            [inbox, transport, url, options, finish]() mutable
            {
                WebResponse response = transport(url, options);
                inbox->Push([finish = std::move(finish), response = std::move(response)]
                            { finish(response); });
            })
            .detach();
    }
    catch (const std::system_error& e)
    {
        // No thread to spare: the request fails like a transport error, still a frame later.
        WebResponse failed;
        failed.error = std::string("cannot start a request thread: ") + e.what();
        inbox->Push([finish = std::move(finish), failed] { finish(failed); });
    }
}

void WebRequests::Post(std::function<void()> action)
{
    inbox_->Push(std::move(action));
}

void WebRequests::RunOffFrame(std::function<std::function<void()>()> work)
{
    std::shared_ptr<Inbox> inbox = inbox_;
    if (workInline_)
    {
        // The work runs right here, but the action it returns still waits for OnFrame.
        inbox->Push(work());
        return;
    }
    try
    {
        std::thread([inbox, work]() { inbox->Push(work()); }).detach();
    }
    catch (const std::system_error&)
    {
        // Without a thread the caller does the work itself, so the result is late rather than
        // lost.
        inbox->Push(work());
    }
}

bool WebRequests::WaitForPosted(double seconds) const
{
    std::unique_lock guard(inbox_->lock);
    // Waits for an action to be present but does not run it; one already there returns true at
    // once.
    return inbox_->posted.wait_for(guard, std::chrono::duration<double>(seconds),
                                   [this] { return !inbox_->actions.empty(); });
}

void WebRequests::OnFrame()
{
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard guard(inbox_->lock);
        // Taken out under the lock and run without it, because an action may call Send or Post,
        // which lock it again. What they add waits for the next OnFrame.
        ready.swap(inbox_->actions);
    }
    for (auto& action : ready)
    {
        // Caught one by one, so a failing callback does not stop those after it.
        try
        {
            action();
        }
        catch (const std::exception& e)
        {
            Log::Error("web request callback failed: {0}", e.what());
        }
    }
}
