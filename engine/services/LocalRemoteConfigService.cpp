/*
 * Fetches named texts from one source, chosen in a fixed order: the file, then the address, then
 * nothing. Each path ends in one RemoteFetchResult passed to onDone, built by FromJson or by
 * Failed. With `requests_`, the file is read off the frame and the answer follows later; without
 * it, onDone runs before Fetch returns.
 */
#include "engine/services/LocalRemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Sets both the task's fault flag and the fetch status, so that a caller testing either one sees
// the failure.
RemoteFetchResult Failed(std::string error)
{
    RemoteFetchResult result;
    result.faulted = true;
    result.lastFetchStatus = RemoteFetchStatus::Failure;
    result.error = std::move(error);
    return result;
}
} // namespace

const std::size_t LocalRemoteConfigService::kMaxBytes = WebRequestOptions().maxBodyBytes;

LocalRemoteConfigService::LocalRemoteConfigService(std::string file, std::string url, WebRequests* requests)
    : file_(std::move(file)), url_(std::move(url)), requests_(requests)
{
}

RemoteFetchResult LocalRemoteConfigService::FromJson(const std::string& text, const std::string& source)
{
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test just as an array does.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object())
        return Failed(source + ": not a JSON object");
    RemoteFetchResult result;
    result.lastFetchStatus = RemoteFetchStatus::Success;
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        // {"a": "1", "b": 2} gives only a = "1"; a wrong member does not fail the rest.
        if (it->is_string())
            result.values[it.key()] = it->get<std::string>();
        else
            Log::Error("{0}: \"{1}\" is not a text; left out", source, it.key());
    }
    return result;
}

bool LocalRemoteConfigService::ReadFile(const std::string& path, std::string& text, std::string& error)
{
    // The error text doubles as the result at the end, so text left from an earlier call would
    // count as a failure.
    error.clear();
    // Not blocking: a pipe nobody writes to reads as empty instead of holding the reader for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        error = path + ": cannot be read";
        return false;
    }
    // One byte past the limit tells a file that is too long from one that just fits.
    text.assign(kMaxBytes + 1, '\0');
    size_t got = 0;
    bool failed = false;
    // A read may return fewer bytes than asked, so it repeats until the end of the file, an error
    // or a full buffer.
    while (got < text.size())
    {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN means a pipe has a writer but no data yet; that ends the reading with what has
        // arrived and is not an error.
        failed = n < 0 && errno != EAGAIN;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts the unused zero bytes. A file that is too long still leaves kMaxBytes + 1 bytes in
    // `text`, so callers must check the result first.
    text.resize(got);
    if (failed)
        error = path + ": cannot be read";
    else if (got > kMaxBytes)
        error = path + ": longer than " + std::to_string(kMaxBytes) + " bytes";
    return error.empty();
}

// The cache expiry is ignored: each call reads its source again.
void LocalRemoteConfigService::Fetch(double, std::function<void(const RemoteFetchResult&)> onDone)
{
    if (!file_.empty() && requests_)
    {
        // Only the reading leaves the main thread; the answer is made and logged on it.
        requests_->RunOffFrame(
            [file = file_, onDone]() -> std::function<void()>
            {
                std::string text, error;
                const bool readable = ReadFile(file, text, error);
                // Captures by value, because the locals are gone when this runs. Neither closure
                // holds `this`, so the answer does not depend on the service still existing.
                return [=] { onDone(readable ? FromJson(text, file) : Failed(error)); };
            });
        return;
    }
    if (!file_.empty())
    {
        std::string text, error;
        const bool readable = ReadFile(file_, text, error);
        onDone(readable ? FromJson(text, file_) : Failed(error));
        return;
    }
    if (!url_.empty() && requests_)
    {
        std::string url = url_;
        requests_->Send(url,
                        [onDone, url](const WebResponse& response)
                        {
                            // Tested before the status, since a request that did not complete is
                            // described by its error text.
                            if (!response.completed)
                                onDone(Failed(url + ": " + response.error));
                            else if (!response.Succeeded())
                                onDone(Failed(url + ": status " + std::to_string(response.status)));
                            else
                                onDone(FromJson(response.body, url));
                        });
        return;
    }
    // An address without `requests_` also ends here, as a success with no values.
    RemoteFetchResult empty;
    empty.lastFetchStatus = RemoteFetchStatus::Success;
    onDone(empty);
}
