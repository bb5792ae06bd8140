#pragma once
// Remote configuration read from a JSON object of texts, either in a local file or at a web
// address, at most kMaxBytes of either. With neither, a fetch answers at once with no values.
#include "engine/services/RemoteConfigService.h"

#include <cstddef>

class WebRequests;

class LocalRemoteConfigService final : public RemoteConfigService
{
public:
    // The most a source may hold, the web fetch's own limit.
    static const std::size_t kMaxBytes;

    // `requests` carries the web fetch and reads the file off the frame; without it the file is
    // read at once and an address is not fetched.
    LocalRemoteConfigService(std::string file, std::string url, WebRequests* requests);

    void Fetch(double cacheExpirySeconds, std::function<void(const RemoteFetchResult&)> onDone) override;

    // Reads a JSON object; members that are not texts are left out and named in `error`.
    static RemoteFetchResult FromJson(const std::string& text, const std::string& source);
    // Reads at most kMaxBytes without waiting on a pipe; false with the reason when the file cannot
    // be read or is longer. Safe on any thread.
    static bool ReadFile(const std::string& path, std::string& text, std::string& error);

private:
    std::string file_;
    std::string url_;
    WebRequests* requests_;
};
