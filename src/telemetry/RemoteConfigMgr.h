#pragma once
// Tuning values from the remote-configuration service, applied over the table defaults and kept
// in the store for offline launches. The boot waits for ISRemoteOver a bounded time.
#include "engine/services/RemoteConfigService.h"
#include "shell/base/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The capacity offer's numbers ("adconfig", cached as "limit").
struct AdConfigValues
{
    int complet = 5;    // capacity added by the free claim
    int completad = 15; // capacity added by the video
    int buckt = 50;     // buckets added by the video
};

enum class RemoteDependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

class RemoteConfigMgr : public Singleton<RemoteConfigMgr>
{
public:
    static constexpr const char* SortMapKey = "SortMapKey";

    // Set when remote configuration has finished; the boot polls it.
    static inline bool ISRemoteOver = false;
    static inline AdConfigValues adConfig;
    // Replaces the service made from the build settings; set before the first Instance().
    static inline RemoteConfigService* serviceOverride = nullptr;

    void OnInit() override;
    // The same start as OnInit, for callers that hold the instance already.
    void InitRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(const RemoteFetchResult& task);
    void OnGetRemoteConfig();
    void WaitExclRemoteConfig();

    bool IsFetched() const { return isFetched; }
    bool IsInitialized() const { return isInitialized; }
    RemoteDependencyStatus dependencyStatus = RemoteDependencyStatus::UnavailableOther;

    // The boot has stopped waiting and the economy starts: an answer after this is only cached
    // for the next start.
    void CloseStartWindow();

private:
    std::string RemoteValue(const std::string& key) const;
    // The stored form of the applied text; none (and `why`) when it is refused.
    static std::optional<std::string> ApplyAdConfig(const std::string& text, std::string& why);
    // Throws when the text is refused or the table has no global row; nothing is written then.
    // Returns the stored form of the applied text.
    static std::string ApplyInitConfig(const std::string& text);
    void KeepForNextStart(const std::map<std::string, std::string>& values);

    bool isFetched = false;
    bool isInitialized = false;
    bool startOver_ = false;
    std::map<std::string, std::string> activated_;
    std::unique_ptr<RemoteConfigService> ownedService_;
};
