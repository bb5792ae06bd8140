/*
 * Turns an incoming address into user properties and a level name. Open passes it to Parse, which
 * checks the scheme and the raw characters, splits the query through NetworkUtils and only then
 * decodes keys and values. Open acts on the result only when the whole address passed, so a bad
 * escape in one parameter means that none is applied.
 */
#include "telemetry/DeepLink.h"

#include "engine/core/Log.h"
#include "telemetry/AnalyticsGateway.h"
#include "telemetry/NetworkUtils.h"

#include <cctype>

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool PercentDecode(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '+')
            out += ' ';
        else if (c != '%')
            out += c;
        else
        {
            // Both digits must lie inside the text: "%4" at the end fails, while "%2F" gives 2 *
            // 16 + 15 = 47, a slash. The loop's own step then passes the last digit.
            int hi = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            int lo = hi >= 0 ? HexValue(text[i + 2]) : -1;
            if (lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
    }
    return true;
}

// A scheme of a letter followed by letters, digits, "+", "-" or ".", then ":".
bool HasScheme(const std::string& url)
{
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 1; i < colon; ++i)
    {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 0x7F.
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}
} // namespace

bool DeepLink::Parse(const std::string& url, std::map<std::string, std::string>& params, std::string& error)
{
    params.clear();
    if (!HasScheme(url))
    {
        error = "no scheme";
        return false;
    }
    // Tested on the raw text, so a literal space is refused while "%20" passes and becomes a space
    // later.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F)
        {
            error = "a space or control character";
            return false;
        }
    for (const auto& [key, value] : NetworkUtils::ParseQueryParameters(url))
    {
        std::string decodedKey, decodedValue;
        // Decoded after the split, so an escaped "&" or "=" stays part of its key or value.
        if (!PercentDecode(key, decodedKey) || !PercentDecode(value, decodedValue))
        {
            error = "a bad %-escape in \"" + key + "\"";
            params.clear();
            return false;
        }
        params[decodedKey] = decodedValue;
    }
    return true;
}

bool DeepLink::Open(const std::string& url)
{
    std::map<std::string, std::string> params;
    std::string error;
    if (!Parse(url, params, error))
    {
        Log::Error("deep link \"{0}\" ignored: {1}", url, error);
        return false;
    }
    // An address without one of these leaves that property untouched.
    for (const char* property : {"utm_campaign", "utm_source", "utm_medium"})
        if (auto it = params.find(property); it != params.end())
            AnalyticsGateway::Instance().SetUserProperty(property, it->second);
    if (auto it = params.find("level"); it != params.end() && !it->second.empty())
        level_ = it->second;
    Log::Info("deep link opened: {0}", url);
    return true;
}
