#pragma once
// An engine with an in-memory store, clean build settings, a scratch data directory and a way to
// let web requests finish without sleeping.
#include "engine/core/Application.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/base/BuildSettings.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"
#include "telemetry/AnalyticsGateway.h"
#include "telemetry/NetworkUtils.h"

#include <filesystem>
#include <unistd.h>

class TelemetryFixture : public EngineFixture
{
protected:
    TelemetryFixture() : savedSettings(BuildSettings::Instance()), dataDir(scratch.Path())
    {
        KeyValueStore::SetShared(&store);
        AnalyticsGateway::Instance().Reset();
        BuildSettings::Instance() = BuildSettings();
        Application::setPersistentDataPath(dataDir.string());
        NetworkUtils::mState.reset();
        NetworkUtils::SetReachabilitySource([this] { return reachability; });
    }
    ~TelemetryFixture() override
    {
        NetworkUtils::SetReachabilitySource(nullptr);
        NetworkUtils::mState.reset();
        AnalyticsGateway::Instance().Reset();
        BuildSettings::Instance() = savedSettings;
        Application::setPersistentDataPath({});
        KeyValueStore::SetShared(nullptr);
    }

    // Steps frames until no request is on its way, waiting on the workers instead of sleeping.
    void Settle(int frames = 12)
    {
        WebRequests& requests = WebRequests::Get(engine);
        for (int i = 0; i < frames; ++i)
        {
            if (requests.Pending() > 0)
                requests.WaitForPosted(10);
            Frame();
        }
    }

    BuildSettings savedSettings;
    const ScratchDir scratch{"telemetry"};
    std::filesystem::path dataDir;
    KeyValueStore store;
    NetworkReachability reachability = NetworkReachability::LocalArea;
};
