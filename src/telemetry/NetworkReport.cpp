// The sending half of NetworkUtils: the first-open report and the network state.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FileAdvertisingId.h"
#include "shell/base/BuildSettings.h"
#include "telemetry/AnalyticsGateway.h"
#include "telemetry/NetworkUtils.h"

#include <memory>
#include <random>

namespace
{
// Not owned. While null, ReportZOLTFirstOpen builds a FileAdvertisingId for the one request.
AdvertisingIdSource* g_idSource = nullptr;
std::function<NetworkReachability()> g_reachability;

// The probe only asks whether anything answers, so it gives up sooner than a report.
const WebRequestOptions kProbeOptions{2000, 4000, 64 * 1024};

std::string RandomRd()
{
    static std::mt19937 engine{std::random_device{}()};
    return std::to_string(std::uniform_int_distribution<int32_t>(0, 2147483646)(engine));
}

double MonotonicNow()
{
    return Engine::Current().GetClock().MonotonicSeconds();
}
} // namespace

void NetworkUtils::SetAdvertisingIdSource(AdvertisingIdSource* source)
{
    g_idSource = source;
}

void NetworkUtils::SetReachabilitySource(std::function<NetworkReachability()> source)
{
    g_reachability = std::move(source);
}

std::string NetworkUtils::FirstOpenUrl(const std::string& serverBase, const std::string& appId,
                                       const ParamMap& signedParams)
{
    // A base with or without a final slash gives the same path; an empty one stays empty and gets
    // no leading slash.
    std::string base = serverBase;
    if (!base.empty() && base.back() != '/')
        base += '/';
    // The signature covers the plain texts; the request line carries them escaped, so a space
    // or an "&" in a device model can neither break the request nor add a parameter.
    return base + "tracker/firstopen/" + PercentEncode(appId) + "?" + buildEscapedParamStr(signedParams);
}

// Collects the device's data, signs it and posts the request. Every parameter has to be in the map
// before the signing call, because the signature is computed over the map's contents at that
// point.
void NetworkUtils::SendFirstOpen(WebRequests& requests, const std::string& appId, const std::string& deviceId,
                                 bool appleATT, ResultCallback callback)
{
    ParamMap params;
    if (appleATT)
        params["track_type"] = "ATT";
    params["device_id"] = deviceId;
    params["platform"] = "ANDROID";
    params["version"] = Application::version();
    params["country"] = DeviceInfo::CountryCode();
    params["device_model"] = DeviceInfo::DeviceModel();
    params["os_version"] = DeviceInfo::OperatingSystem();
    params["rd"] = RandomRd();
    // The returned unescaped text is not needed: the call has added "sign" to params, and
    // FirstOpenUrl builds the escaped form from that map.
    buildSignedFirstOpenEventParam(params, appId);

    const std::string& server = BuildSettings::Instance().event_server_url;
    if (server.empty())
    {
        Log::Error("event server not configured; first open not reported");
        // Posted like the real request, so the callback is reached by the same route in both
        // cases.
        requests.Post([callback] { callback(false); });
        return;
    }
    std::string url = FirstOpenUrl(server, appId, params);
    requests.Post([url, callback] { doTheFirstOpenLogRequest(url, callback); });
}

void NetworkUtils::reportZOLTFirstOpenWithParams(const std::string& appId, const std::string& deviceId,
                                                 bool appleATT, ResultCallback callback)
{
    SendFirstOpen(WebRequests::Get(), appId, deviceId, appleATT, std::move(callback));
}

void NetworkUtils::ReportZOLTFirstOpen(const std::string& appId, ResultCallback callback)
{
    Log::Info("will request adid/idfa async");
    // Captured by the answer's callback below, so that a source made here can live on after this
    // function returns; it stays null when g_idSource is used.
    std::shared_ptr<AdvertisingIdSource> owned;
    AdvertisingIdSource* source = g_idSource;
    if (!source)
    {
        owned = std::make_shared<FileAdvertisingId>(Application::persistentDataPath(),
                                                    BuildSettings::Instance().tracking == 1);
        source = owned.get();
    }
    Log::Info("ad device id supported :{0}", source->Supported() ? "True" : "False");
    // Fetched on the calling thread, so the thread that answers only has to use Post.
    WebRequests* requests = &WebRequests::Get();
    // The answer may come on another thread: everything after it runs on the main thread.
    source->Request(
        [requests, appId, callback, owned](const AdvertisingIdAnswer& answer)
        {
            // The answer is copied, because the reference belongs to the source's callback and the
            // posted work may run after it.
            requests->Post(
                [requests, appId, callback, answer]
                {
                    // Without tracking nothing is sent, and the caller learns of it only as false.
                    if (!answer.trackingEnabled)
                    {
                        Log::Warning("tracking is not enabled " + answer.error);
                        callback(false);
                        return;
                    }
                    Log::Info("tracking is enabled " + answer.id);
                    SendFirstOpen(*requests, appId, answer.id, false, callback);
                });
        });
}

void NetworkUtils::ReportZOLTFirstOpenATT(const std::string& appId, const std::string& deviceId,
                                          ResultCallback callback)
{
    Log::Info("report zolt first open att");
    reportZOLTFirstOpenWithParams(appId, deviceId, true, std::move(callback));
}

void NetworkUtils::doTheFirstOpenLogRequest(const std::string& url, ResultCallback callback)
{
    Log::Info("will request " + url);
    WebRequests::Get().Send(url,
                            [callback](const WebResponse& response)
                            {
                                if (!response.completed)
                                {
                                    Log::Warning("first open request failed: " + response.error);
                                    callback(false);
                                    return;
                                }
                                Log::Info("responeStr is :" + response.body);
                                // Acceptance is read from the body: a "status" of 0 gives true,
                                // while another status or a body that Parse refuses gives false.
                                auto answer = FirstOpenEventResponse::Parse(response.body);
                                callback(answer && answer->status == 0);
                            });
}

std::string NetworkUtils::ReachabilityText(NetworkReachability reachability)
{
    // Without a default, Unknown and a value outside the enum both reach the last return.
    // ReportNetState compares these texts, so a changed "wifi" or "cellular" has to be changed
    // there too.
    switch (reachability)
    {
    case NetworkReachability::NotReachable:
        return "notReachable";
    case NetworkReachability::CarrierData:
        return "cellular";
    case NetworkReachability::LocalArea:
        return "wifi";
    case NetworkReachability::Unknown:
        break;
    }
    return "unknow";
}

std::string NetworkUtils::NetState()
{
    return ReachabilityText(g_reachability ? g_reachability() : Reachability::Current());
}

std::string NetworkUtils::GetNetstate()
{
    // After a finished ReportNetState this is the stored result, which can be "neterror", a text
    // that NetState does not produce.
    return mState ? *mState : NetState();
}

void NetworkUtils::checkInternetConnection(std::function<void(bool)> action)
{
    const std::string& probe = BuildSettings::Instance().probe_url;
    if (probe.empty())
    {
        // Here the answer comes before this function returns; with a probe address it comes from
        // the response.
        action(false);
        return;
    }
    WebRequests::Get().Send(
        probe, [action](const WebResponse& response) { action(response.completed); }, kProbeOptions);
}

void NetworkUtils::ReportNetState(const std::string& advertVersion)
{
    double start = MonotonicNow();
    // Captures by value, because with a probe it may run after this function has returned. The
    // state is read at that moment, not at the start.
    auto finish = [start, advertVersion](bool probed, bool answered)
    {
        std::string state = NetState();
        bool connected = state == "wifi" || state == "cellular";
        // Only a failed probe on a connected device changes the state: "wifi" without an answer
        // becomes "neterror", while "notReachable" and "unknow" stay as they are.
        if (probed && !answered && connected)
            state = "neterror";
        mState = state;
        // Includes the wait for the probe: started at 12.0 and finished at 12.5 gives 0.5.
        double seconds = MonotonicNow() - start;
        AnalyticsGateway::Instance().LogEvent(
            "ad_netstate", {{"value", seconds}, {"ad_state", state}, {"version", advertVersion}});
    };
    // Without a probe address the platform's reachability is all there is to report.
    if (BuildSettings::Instance().probe_url.empty())
    {
        // Handled here because checkInternetConnection would answer false, and finish(true, false)
        // would turn "wifi" into "neterror" although nothing was probed.
        finish(false, false);
        return;
    }
    checkInternetConnection([finish](bool answered) { finish(true, answered); });
}
