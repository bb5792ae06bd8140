#pragma once
// Sends web requests on worker threads and runs their answers on the main thread, in the frame
// loop, so game code never blocks on the network and never sees another thread. Other work
// that finishes off the main thread can be handed back the same way.
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

#include <functional>
#include <memory>
#include <string>

class WebRequests final : public FrameSystem
{
public:
    using Callback = std::function<void(const WebResponse&)>;
    // Stands in for the network in tests: answers a GET on the worker thread.
    using Transport = std::function<WebResponse(const std::string& url, const WebRequestOptions& options)>;

    // Use Get(): it adds the service to its phase of `engine` once.
    explicit WebRequests(Engine& engine);
    ~WebRequests() override;

    // `onDone` runs on the main thread in a later frame. Answers that arrive after the engine is
    // gone are dropped.
    void Send(const std::string& url, Callback onDone, WebRequestOptions options = {});
    // Thread-safe; `action` runs on the main thread in the next drain.
    void Post(std::function<void()> action);
    // Runs `work` on a worker thread and the action it returns on the main thread in a later
    // frame, so slow work never holds a frame (with no thread to spare the work runs at once).
    void RunOffFrame(std::function<std::function<void()>()> work);
    // Deterministic runs do such work at once, so that what they do never depends on how fast a
    // thread was; the action still runs in the next drain.
    void SetWorkInline(bool workInline) { workInline_ = workInline; }
    // Requests whose answers have not run yet.
    size_t Pending() const { return inFlight_; }
    // Blocks until something posted is waiting to run or `seconds` have passed; tests use it
    // to wait for a worker instead of sleeping.
    bool WaitForPosted(double seconds) const;

    void SetTransport(Transport transport);

    // Runs every answer and action posted so far.
    void OnFrame() override;

    // The engine's web requests, added to the routines phase on first use.
    static WebRequests& Get(Engine& engine = Engine::Current());

private:
    struct Inbox;
    std::shared_ptr<Inbox> inbox_;
    Transport transport_;
    bool defaultTransport_ = true;
    size_t inFlight_ = 0;
    bool workInline_ = false;
};
