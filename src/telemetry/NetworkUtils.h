#pragma once
// Builds, signs and sends the first-open report, reads the server's answer, measures the network
// state the advert events carry, and parses query strings.
#include "engine/net/Reachability.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

class AdvertisingIdSource;
class WebRequests;

struct FirstOpenEventResponse
{
    int32_t status = -1;
    std::string msg;

    // None when the body is not a JSON object with an integer "status".
    static std::optional<FirstOpenEventResponse> Parse(const std::string& body);
};

class NetworkUtils
{
public:
    // Keys in ascending ordinal order, as the signature needs them.
    using ParamMap = std::map<std::string, std::string>;

    static std::string Md5Sum(const std::string& strToEncrypt);
    // key=value pairs in key order joined with "&", unescaped: the text the signature covers.
    static std::string buildParamStr(const ParamMap& params);
    // The same pairs with every key and value percent-encoded, for the request line.
    static std::string buildEscapedParamStr(const ParamMap& params);
    // Adds "sign" to `paramDic` (signed with the app id's first five characters as a temporary
    // key carrying "rd") and returns the unescaped query.
    static std::string buildSignedFirstOpenEventParam(ParamMap& paramDic, const std::string& appId);
    static std::string PercentEncode(const std::string& text);

    static std::map<std::string, std::string> ParseQueryParameters(const std::string& url);

    // The report. Requests and callbacks run on the main thread; the callback receives whether
    // the server accepted the report.
    using ResultCallback = std::function<void(bool)>;
    static void reportZOLTFirstOpenWithParams(const std::string& appId, const std::string& deviceId,
                                              bool appleATT, ResultCallback callback);
    static void ReportZOLTFirstOpen(const std::string& appId, ResultCallback callback);
    static void ReportZOLTFirstOpenATT(const std::string& appId, const std::string& deviceId,
                                       ResultCallback callback);
    static void doTheFirstOpenLogRequest(const std::string& url, ResultCallback callback);
    // The request address: the event server, the app id and the signed, escaped query.
    static std::string FirstOpenUrl(const std::string& serverBase, const std::string& appId,
                                    const ParamMap& signedParams);

    // Measures the network once and sends "ad_netstate"; `advertVersion` names the advert layer.
    static void ReportNetState(const std::string& advertVersion = {});
    // The platform's reachability: "notReachable", "cellular", "wifi" or "unknow".
    static std::string NetState();
    // The measured state, else the platform's reachability.
    static std::string GetNetstate();
    // GETs the probe address of the build settings; `action` receives whether it answered.
    static void checkInternetConnection(std::function<void(bool)> action);

    static inline std::optional<std::string> mState;

    // Device services; tests replace them. Null restores the desktop's own.
    static void SetAdvertisingIdSource(AdvertisingIdSource* source);
    static void SetReachabilitySource(std::function<NetworkReachability()> source);
    static std::string ReachabilityText(NetworkReachability reachability);

private:
    static void SendFirstOpen(WebRequests& requests, const std::string& appId, const std::string& deviceId,
                              bool appleATT, ResultCallback callback);
};
