#include "engine/services/LocalRemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace
{
RemoteFetchResult Failed(std::string error)
{
    RemoteFetchResult result;
    result.faulted = true;
    result.lastFetchStatus = RemoteFetchStatus::Failure;
    result.error = std::move(error);
    return result;
}
} // namespace

LocalRemoteConfigService::LocalRemoteConfigService(std::string file, std::string url, WebRequests* requests)
    : file_(std::move(file)), url_(std::move(url)), requests_(requests)
{
}

RemoteFetchResult LocalRemoteConfigService::FromJson(const std::string& text, const std::string& source)
{
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object())
        return Failed(source + ": not a JSON object");
    RemoteFetchResult result;
    result.lastFetchStatus = RemoteFetchStatus::Success;
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        if (it->is_string())
            result.values[it.key()] = it->get<std::string>();
        else
            Log::Error("{0}: \"{1}\" is not a text; left out", source, it.key());
    }
    return result;
}

void LocalRemoteConfigService::Fetch(double, std::function<void(const RemoteFetchResult&)> onDone)
{
    if (!file_.empty())
    {
        std::ifstream in(file_, std::ios::binary);
        if (!in)
        {
            onDone(Failed(file_ + ": cannot be read"));
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        onDone(FromJson(text.str(), file_));
        return;
    }
    if (!url_.empty() && requests_)
    {
        std::string url = url_;
        requests_->Send(url,
                        [onDone, url](const WebResponse& response)
                        {
                            if (!response.completed)
                                onDone(Failed(url + ": " + response.error));
                            else if (!response.Succeeded())
                                onDone(Failed(url + ": status " + std::to_string(response.status)));
                            else
                                onDone(FromJson(response.body, url));
                        });
        return;
    }
    RemoteFetchResult empty;
    empty.lastFetchStatus = RemoteFetchStatus::Success;
    onDone(empty);
}
