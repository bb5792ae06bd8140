#pragma once
// Builds and signs the first-open report, reads the server's answer, and parses query strings.
#include <map>
#include <optional>
#include <string>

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
};
