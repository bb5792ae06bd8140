/*
 * Fetches two tuning texts, range-checks them, writes the accepted numbers into the live settings
 * and caches them in the key-value store. A successful answer goes from FetchComplete through
 * OnGetRemoteConfig, which settles adconfig, to WaitExclRemoteConfig, which settles initconfig and
 * raises ISRemoteOver. Once CloseStartWindow has run, an answer only refreshes the cache. A key
 * absent from the answer falls back to its cached text, which is checked again before use.
 */
#include "telemetry/RemoteConfigMgr.h"

#include "config/ExcelDataMgr.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/services/LocalRemoteConfigService.h"
#include "engine/storage/KeyValueStore.h"
#include "player/EconomyRanges.h"
#include "shell/base/BuildSettings.h"

#include <stdexcept>

namespace
{
constexpr const char* kNoRemote = "远端没有配置,使用本地配置";

} // namespace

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
    // The override wins on each fetch; the owned service is built on the first fetch without one
    // and reused afterwards.
    RemoteConfigService* service = serviceOverride;
    if (!service)
    {
        if (!ownedService_)
        {
            const BuildSettings& settings = BuildSettings::Instance();
            // The file, like the address, is read off the frame.
            const bool remote = !settings.remote_config_url.empty() || !settings.remote_config_file.empty();
            // WebRequests::Get is called only when an address or a file is configured; otherwise
            // the service receives null.
            WebRequests* requests = remote ? &WebRequests::Get() : nullptr;
            ownedService_ = std::make_unique<LocalRemoteConfigService>(settings.remote_config_file,
                                                                       settings.remote_config_url, requests);
        }
        service = ownedService_.get();
    }
    dependencyStatus = RemoteDependencyStatus::Available;
    // The callback looks the manager up again instead of capturing this, so an answer that arrives
    // after the manager is gone is dropped.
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

    // Only Success goes on. Pending, Throttled and Failure return with isFetched and ISRemoteOver
    // untouched, so a boot polling ISRemoteOver has to rely on its own time limit.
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
    // Tested before activated_ is replaced, so a late answer changes neither the live values nor
    // isFetched.
    if (startOver_)
    {
        KeepForNextStart(task.values);
        return;
    }
    activated_ = task.values;
    isFetched = true;
    OnGetRemoteConfig();
}

void RemoteConfigMgr::CloseStartWindow()
{
    startOver_ = true;
}

// The economy has started on the values it found, so these only replace the cached texts.
void RemoteConfigMgr::KeepForNextStart(const std::map<std::string, std::string>& values)
{
    Log::Info("remote configuration arrived after the start; kept for the next start");
    KeyValueStore& store = KeyValueStore::Shared();
    // Getglobal is called only when the table has a row. Without one, initconfig is skipped below,
    // because its range check needs the current settings.
    const globalDefine* global = ExcelDataMgr::Instance()->Config().global.empty()
                                     ? nullptr
                                     : &ExcelDataMgr::Instance()->Config().Getglobal();
    for (const auto& [key, text] : values)
    {
        std::string why;
        std::optional<SettingNumbers> numbers;
        if (key == "adconfig")
            numbers = EconomyRanges::ReadLimitOffer(text, why);
        else if (key == "initconfig" && global)
            numbers = EconomyRanges::ReadInitConfig(text, EconomySettings::FromGlobal(*global), why);
        else
            continue;
        // A refused text leaves the earlier cached value in place, and the loop goes on to the
        // next key.
        if (!numbers)
        {
            Log::Error(key + " \"" + text + "\" refused: " + why);
            continue;
        }
        // adconfig is kept under "limit", the key OnGetRemoteConfig reads back. What is stored is
        // the checked numbers formatted again, not the received text.
        store.SetText(key == "adconfig" ? "limit" : "initconfig", FormatSettingNumbers(*numbers));
    }
    store.Save();
}

std::string RemoteConfigMgr::RemoteValue(const std::string& key) const
{
    auto it = activated_.find(key);
    return it == activated_.end() ? std::string() : it->second;
}

// The numbers fill adConfig in the order complet, completad, buckt, so 5, 15 and 50 land in those
// fields. A refusal returns before the assignment and adConfig keeps what it held, which is why
// the caller sets the defaults itself.
std::optional<std::string> RemoteConfigMgr::ApplyAdConfig(const std::string& text, std::string& why)
{
    auto values = EconomyRanges::ReadLimitOffer(text, why);
    if (!values)
        return std::nullopt;
    adConfig = {(*values)[0], (*values)[1], (*values)[2]};
    return FormatSettingNumbers(*values);
}

std::string RemoteConfigMgr::ApplyInitConfig(const std::string& text)
{
    globalDefine& global = ExcelDataMgr::Instance()->Config().Getglobal();
    std::string why;
    // The text is judged against the global row as it stands now, so the row has to be read before
    // the three assignments below change it.
    auto values = EconomyRanges::ReadInitConfig(text, EconomySettings::FromGlobal(global), why);
    if (!values)
        throw std::invalid_argument("initconfig \"" + text + "\" refused: " + why);
    global.bucket_upperlimit = (*values)[0];
    global.ad_buckets = (*values)[1];
    global.bucket_recovery_num = (*values)[2];
    return FormatSettingNumbers(*values);
}

// With no remote adconfig the cached limit is tried. The defaults are restored first, so a missing
// or refused cache leaves 5, 15 and 50. A refused remote text also gives the defaults, without
// trying the cache, and leaves the cached text as it was. The initconfig step follows in each
// case.
void RemoteConfigMgr::OnGetRemoteConfig()
{
    KeyValueStore& store = KeyValueStore::Shared();
    std::string remote = RemoteValue("adconfig");
    std::string why;
    if (remote.empty())
    {
        std::string cached = store.GetText("limit");
        adConfig = {};
        if (!cached.empty())
        {
            Log::Info(std::string(kNoRemote));
            if (!ApplyAdConfig(cached, why))
                Log::Error("cached limit \"" + cached + "\" refused: " + why + "; defaults used");
        }
    }
    else if (std::optional<std::string> stored = ApplyAdConfig(remote, why))
    {
        store.SetText("limit", *stored);
        store.Save();
    }
    else
    {
        adConfig = {};
        Log::Error("adconfig \"" + remote + "\" refused: " + why + "; defaults used");
    }
    WaitExclRemoteConfig();
}

// Does nothing until a successful answer has been taken in. The catch keeps a refused text or a
// missing global row from leaving the method early, so ISRemoteOver is still raised and the boot
// can go on.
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
            // Applied before it is stored: a throw here skips SetText and Save, and the earlier
            // cached text survives.
            std::string stored = ApplyInitConfig(remote);
            Log::Error("inicongfig" + remote);
            store.SetText("initconfig", stored);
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
