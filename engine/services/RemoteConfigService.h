#pragma once
// The remote-configuration service: fetches a set of named texts. The answer may come later
// but always on the main thread.
#include <functional>
#include <map>
#include <string>

enum class RemoteFetchStatus
{
    Success,
    Pending,
    Failure,
    Throttled,
};

struct RemoteFetchResult
{
    // How the fetch task ended.
    bool canceled = false;
    bool faulted = false;
    // The service's status of its last fetch.
    RemoteFetchStatus lastFetchStatus = RemoteFetchStatus::Failure;
    std::string throttledUntil;
    std::string error;
    std::map<std::string, std::string> values;
};

class RemoteConfigService
{
public:
    virtual ~RemoteConfigService() = default;
    virtual void Fetch(double cacheExpirySeconds, std::function<void(const RemoteFetchResult&)> onDone) = 0;
};
