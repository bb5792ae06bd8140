#include "telemetry/RemoteConfigMgr.h"

#include "config/ExcelDataMgr.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/BuildSettings.h"

#include <charconv>
#include <stdexcept>

namespace
{
constexpr const char* kNoRemote = "远端没有配置,使用本地配置";

std::string Trim(std::string_view text)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    return b == std::string_view::npos ? std::string() : std::string(text.substr(b, e - b + 1));
}
} // namespace

std::optional<std::array<int, 3>> RemoteConfigMgr::ParsePositions(const std::string& text)
{
    std::array<int, 3> values{};
    size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (start > text.size())
            return std::nullopt;
        size_t bar = text.find('|', start);
        std::string piece = Trim(
            std::string_view(text).substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        const char* end = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), end, values[i]);
        if (piece.empty() || ec != std::errc() || ptr != end || values[i] < 0)
            return std::nullopt;
        start = bar == std::string::npos ? text.size() + 1 : bar + 1;
    }
    // Exactly three: the capacity offer reads the cached "limit" text the same way.
    if (start <= text.size())
        return std::nullopt;
    return values;
}

void RemoteConfigMgr::OnInit()
{
    InitRemoteConfig();
}

void RemoteConfigMgr::InitRemoteConfig()
{
    isInitialized = true;
    FetchDataAsync();
}

void RemoteConfigMgr::FetchDataAsync()
{
    Log::Info("Fetching data...");
    RemoteConfigService* service = serviceOverride;
    if (!service)
    {
        if (!ownedService_)
        {
            const BuildSettings& settings = BuildSettings::Instance();
            // The file, like the address, is read off the frame.
            const bool remote = !settings.remote_config_url.empty() || !settings.remote_config_file.empty();
            WebRequests* requests = remote ? &WebRequests::Get() : nullptr;
            ownedService_ = std::make_unique<LocalRemoteConfigService>(settings.remote_config_file,
                                                                       settings.remote_config_url, requests);
        }
        service = ownedService_.get();
    }
    dependencyStatus = RemoteDependencyStatus::Available;
    service->Fetch(0,
                   [](const RemoteFetchResult& result)
                   {
                       if (RemoteConfigMgr* mgr = InstanceNotAutoCreate())
                           mgr->FetchComplete(result);
                   });
}

void RemoteConfigMgr::FetchComplete(const RemoteFetchResult& task)
{
    if (task.canceled)
        Log::Info("Fetch canceled.");
    else if (task.faulted)
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");
    if (!task.error.empty())
        Log::Error("remote configuration: " + task.error);

    switch (task.lastFetchStatus)
    {
    case RemoteFetchStatus::Pending:
        Log::Info("Latest Fetch call still pending.");
        return;
    case RemoteFetchStatus::Throttled:
        Log::Info("Fetch throttled until " + task.throttledUntil);
        return;
    case RemoteFetchStatus::Failure:
        Log::Info("Fetch failed for unknown reason");
        return;
    case RemoteFetchStatus::Success:
        break;
    }
    activated_ = task.values;
    isFetched = true;
    OnGetRemoteConfig();
}

std::string RemoteConfigMgr::RemoteValue(const std::string& key) const
{
    auto it = activated_.find(key);
    return it == activated_.end() ? std::string() : it->second;
}

bool RemoteConfigMgr::ApplyAdConfig(const std::string& text)
{
    auto values = ParsePositions(text);
    if (!values)
        return false;
    adConfig = {(*values)[0], (*values)[1], (*values)[2]};
    return true;
}

void RemoteConfigMgr::ApplyInitConfig(const std::string& text)
{
    auto values = ParsePositions(text);
    if (!values)
        throw std::invalid_argument("initconfig \"" + text + "\" is not three whole numbers separated by |");
    globalDefine& global = ExcelDataMgr::Instance()->Config().Getglobal();
    global.bucket_upperlimit = (*values)[0];
    global.ad_buckets = (*values)[1];
    global.bucket_recovery_num = (*values)[2];
}

void RemoteConfigMgr::OnGetRemoteConfig()
{
    KeyValueStore& store = KeyValueStore::Shared();
    std::string remote = RemoteValue("adconfig");
    if (remote.empty())
    {
        std::string cached = store.GetText("limit");
        adConfig = {};
        if (!cached.empty())
        {
            Log::Info(std::string(kNoRemote));
            if (!ApplyAdConfig(cached))
                Log::Error("cached limit \"" + cached + "\" is malformed; defaults used");
        }
    }
    else if (ApplyAdConfig(remote))
    {
        store.SetText("limit", remote);
        store.Save();
    }
    else
    {
        adConfig = {};
        Log::Error("adconfig \"" + remote + "\" is malformed; defaults used");
    }
    WaitExclRemoteConfig();
}

void RemoteConfigMgr::WaitExclRemoteConfig()
{
    if (!isFetched)
        return;
    try
    {
        KeyValueStore& store = KeyValueStore::Shared();
        std::string remote = RemoteValue("initconfig");
        if (remote.empty())
        {
            std::string cached = store.GetText("initconfig");
            if (!cached.empty())
            {
                ApplyInitConfig(cached);
                Log::Info(std::string(kNoRemote));
            }
        }
        else
        {
            ApplyInitConfig(remote);
            Log::Error("inicongfig" + remote);
            store.SetText("initconfig", remote);
            store.Save();
        }
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("remote initconfig not applied: ") + e.what());
    }
    ISRemoteOver = true;
    Log::Info("远程配置完成");
}
