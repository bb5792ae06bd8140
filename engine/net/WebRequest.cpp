/*
 * Runs one HTTP GET through libcurl and blocks the calling thread until it ends or times out. The
 * body gathers in a local buffer with a size limit and reaches the response only if the transfer
 * succeeds; otherwise the response carries an error text.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace
{
struct Body
{
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    size_t bytes = size * count;
    // The chunk that would pass the limit is refused whole, while a body of exactly the limit is
    // accepted. curl treats a count other than the one it offered as a write error.
    if (body->text.size() + bytes > body->limit)
    {
        body->tooLarge = true;
        return 0; // aborts the transfer
    }
    body->text.append(data, bytes);
    return bytes;
}

void GlobalInitOnce()
{
    // Requests may start on several threads at once; call_once lets one initialise curl while the
    // others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasWebScheme(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
} // namespace

WebResponse WebRequest::Get(const std::string& url, const WebRequestOptions& options)
{
    WebResponse response;
    if (!HasWebScheme(url))
    {
        response.error = "not an http or https address";
        return response;
    }
    GlobalInitOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        response.error = "cannot start a transfer";
        return response;
    }
    Body body;
    body.limit = options.maxBodyBytes;
    // Starts empty, so an untouched first character later means curl wrote no detail and its
    // general text is used.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore comes back as a completed answer with its 3xx status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Worker threads must not be woken by signals for DNS timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
    {
        // A 404 also gets here, as curl does not count HTTP error statuses as failures unless told
        // to.
        response.completed = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(body.text);
    }
    else if (body.tooLarge)
        response.error = "answer larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    else
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    return response;
}

bool WebRequest::Start(const std::string&, const WebRequestOptions&, std::function<void(const WebResponse&)>)
{
    // The callback is dropped uncalled; false tells WebRequests::Send to use a worker thread.
    return false;
}
