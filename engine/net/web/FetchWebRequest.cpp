/*
 * Sends GET requests through the browser's fetch and reports the outcome by callback. Start moves
 * the callback and the size limit into a heap record that travels with the fetch as userData.
 * OnSuccess or OnError later turns the browser's result into a response, and Finish releases the
 * fetch and the record while delivering it. Get cannot block in a page, so it only answers with an
 * error.
 */
#include "engine/net/WebRequest.h"

#include <emscripten/fetch.h>

#include <cstdio>
#include <memory>

// The browser's fetch in place of libcurl. The browser follows redirects itself and has no
// separate connect limit, so the whole exchange is bounded by the total time limit.
namespace
{
struct Pending
{
    std::function<void(const WebResponse&)> done;
    std::size_t maxBodyBytes = 0;
};

bool HasWebScheme(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void Finish(emscripten_fetch_t* fetch, WebResponse response)
{
    // Takes back the record Start allocated, so it is freed on leaving, even if the callback
    // throws.
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    // Closing releases the fetch's data, so the response must already hold its own copy of the
    // body.
    emscripten_fetch_close(fetch);
    pending->done(response);
}

void OnSuccess(emscripten_fetch_t* fetch)
{
    const auto* pending = static_cast<const Pending*>(fetch->userData);
    WebResponse response;
    // A body of exactly the limit still passes.
    if (fetch->numBytes > pending->maxBodyBytes)
        response.error = "answer larger than " + std::to_string(pending->maxBodyBytes) + " bytes";
    else
    {
        response.completed = true;
        response.status = fetch->status;
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    Finish(fetch, std::move(response));
}

// The browser reports an answer with an error status as a failure too; it still completed.
void OnError(emscripten_fetch_t* fetch)
{
    WebResponse response;
    // Status 0 means no HTTP answer came at all; a 404 takes this branch and keeps its body.
    if (fetch->status != 0)
    {
        response.completed = true;
        response.status = fetch->status;
        response.body.assign(fetch->data ? fetch->data : "", fetch->data ? fetch->numBytes : 0);
    }
    else
        response.error = fetch->statusText[0] ? fetch->statusText : "the request failed or timed out";
    Finish(fetch, std::move(response));
}
} // namespace

WebResponse WebRequest::Get(const std::string&, const WebRequestOptions&)
{
    WebResponse response;
    response.error = "a page cannot wait for the network; requests go through Start()";
    return response;
}

bool WebRequest::Start(const std::string& url, const WebRequestOptions& options,
                       std::function<void(const WebResponse&)> done)
{
    // The callback runs here, before Start returns.
    if (!HasWebScheme(url))
    {
        WebResponse response;
        response.error = "not an http or https address";
        done(response);
        return true;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.totalTimeoutMs);
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.userData = new Pending{std::move(done), options.maxBodyBytes};
    emscripten_fetch(&attr, url.c_str());
    return true;
}
