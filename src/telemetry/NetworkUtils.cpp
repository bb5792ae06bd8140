/*
 * Does the text work behind the report and the deep links: joining and escaping parameters,
 * signing them, reading the server's answer and splitting a query. The signature is taken over the
 * unescaped pairs in map order, and escaping is a separate step for the request line.
 * ParseQueryParameters does not decode, so a caller that needs plain text has to do that after the
 * split.
 */
#include "telemetry/NetworkUtils.h"

#include "config/Md5.h"

#include <nlohmann/json.hpp>

#include <vector>

std::optional<FirstOpenEventResponse> FirstOpenEventResponse::Parse(const std::string& body)
{
    // Exceptions are switched off, so malformed text yields a discarded value, which is not an
    // object and ends in nullopt.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("status") || !j["status"].is_number_integer())
        return std::nullopt;
    FirstOpenEventResponse r;
    r.status = j["status"].get<int32_t>();
    if (j.contains("msg") && j["msg"].is_string())
        r.msg = j["msg"].get<std::string>();
    return r;
}

std::string NetworkUtils::Md5Sum(const std::string& strToEncrypt)
{
    return Md5Hex(strToEncrypt);
}

std::string NetworkUtils::buildParamStr(const ParamMap& params)
{
    std::string out;
    for (const auto& [key, value] : params)
    {
        if (!out.empty())
            out += '&';
        out += key + "=" + value;
    }
    return out;
}

std::string NetworkUtils::PercentEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
    {
        // The byte is unsigned, so those above 0x7F are escaped one by one; a space, 0x20, splits
        // into 2 and 0 and gives "%20".
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved)
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string NetworkUtils::buildEscapedParamStr(const ParamMap& params)
{
    std::string out;
    for (const auto& [key, value] : params)
    {
        if (!out.empty())
            out += '&';
        out += PercentEncode(key) + "=" + PercentEncode(value);
    }
    return out;
}

std::string NetworkUtils::buildSignedFirstOpenEventParam(ParamMap& paramDic, const std::string& appId)
{
    // For the id "abcdefgh" and an rd of "42" the pair abcde=42 joins the map only while the hash
    // is taken. An id shorter than five characters is used whole.
    std::string signingKey = appId.substr(0, 5);
    std::string rd = paramDic.count("rd") ? paramDic.at("rd") : std::string();
    bool keyExisted = paramDic.count(signingKey) > 0;
    std::string previous = keyExisted ? paramDic.at(signingKey) : std::string();
    paramDic[signingKey] = rd;
    std::string sign = Md5Sum(buildParamStr(paramDic));
    // The temporary pair must not be sent: a real parameter of the same name gets its value back,
    // otherwise the key is removed.
    if (keyExisted)
        paramDic[signingKey] = previous;
    else
        paramDic.erase(signingKey);
    // Added after hashing, so it is not part of the text it signs.
    paramDic["sign"] = sign;
    return buildParamStr(paramDic);
}

namespace
{
std::vector<std::string> SplitDroppingEmpty(const std::string& text, const std::string& separators)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : text)
    {
        if (separators.find(c) != std::string::npos)
        {
            // Neighbouring separators yield no empty part, so "a&&b" gives two parts.
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        }
        else
            current += c;
    }
    if (!current.empty())
        parts.push_back(current);
    return parts;
}
} // namespace

std::map<std::string, std::string> NetworkUtils::ParseQueryParameters(const std::string& url)
{
    std::map<std::string, std::string> result;
    size_t question = url.find('?');
    if (question == std::string::npos)
        return result;
    std::string query = url.substr(question + 1);
    if (size_t hash = query.find('#'); hash != std::string::npos)
        query.resize(hash);
    for (const std::string& part : SplitDroppingEmpty(query, "&;"))
    {
        std::vector<std::string> pieces = SplitDroppingEmpty(part, "=");
        if (pieces.empty())
            continue;
        std::string value;
        // Rejoins a value that held "=" itself: "a=b=c" gives the value "b=c".
        for (size_t i = 1; i < pieces.size(); ++i)
            value += (i > 1 ? "=" : "") + pieces[i];
        auto [it, inserted] = result.emplace(pieces[0], value);
        // A repeated key collects its values: "a=1&a=2" gives "1,2".
        if (!inserted)
            it->second += "," + value;
    }
    return result;
}
