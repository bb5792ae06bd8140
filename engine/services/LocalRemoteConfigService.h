#pragma once
// Remote configuration read from a JSON object of texts, either in a local file or at a web
// address. With neither, a fetch answers at once with no values.
#include "engine/services/RemoteConfigService.h"

class WebRequests;

class LocalRemoteConfigService final : public RemoteConfigService
{
public:
    // `requests` carries the web fetch; it may be null when `url` is empty.
    LocalRemoteConfigService(std::string file, std::string url, WebRequests* requests);

    void Fetch(double cacheExpirySeconds, std::function<void(const RemoteFetchResult&)> onDone) override;

    // Reads a JSON object; members that are not texts are left out and named in `error`.
    static RemoteFetchResult FromJson(const std::string& text, const std::string& source);

private:
    std::string file_;
    std::string url_;
    WebRequests* requests_;
};
