#pragma once
// One blocking HTTP GET with hard time limits. It may run on any thread; the game never calls it
// on the main thread but through WebRequests, which hands the answer back a frame later.
#include <cstddef>
#include <functional>
#include <string>

struct WebRequestOptions
{
    long connectTimeoutMs = 3000;
    // The whole exchange, so a server that trickles bytes cannot hold a request open.
    long totalTimeoutMs = 8000;
    std::size_t maxBodyBytes = 1 << 20;
};

struct WebResponse
{
    // The exchange finished: the server answered, whatever its status.
    bool completed = false;
    long status = 0;
    std::string body;
    // The transport's reason when the exchange did not finish.
    std::string error;

    // No transport error and a 2xx status.
    bool Succeeded() const { return completed && status >= 200 && status < 300; }
};

class WebRequest
{
public:
    // Only http and https addresses are fetched, and redirects are not followed.
    static WebResponse Get(const std::string& url, const WebRequestOptions& options = {});
    // Starts the same GET where the platform has an asynchronous transport of its own (the
    // browser's fetch) and calls `done` with the answer in a later event of the main thread;
    // false where there is none and a blocking Get() on a worker thread is the way.
    static bool Start(const std::string& url, const WebRequestOptions& options,
                      std::function<void(const WebResponse&)> done);
};
