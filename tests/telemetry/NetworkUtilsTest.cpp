/*
 * Tests the text functions behind the first-open report and the deep links: the digest, the signed
 * query, the parsing of a query and the reading of the server's answer. They work on plain values,
 * so no engine or fixture is needed.
 */
#include "telemetry/NetworkUtils.h"

#include <gtest/gtest.h>

TEST(NetworkUtils, Md5IsLowercaseHex)
{
    EXPECT_EQ(NetworkUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(NetworkUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(NetworkUtils, SignatureCoversTheTemporaryKeyAndSignSitsInOrder)
{
    NetworkUtils::ParamMap params = {
        {"country", "US"}, {"device_id", "abc"},      {"platform", "ANDROID"},  {"version", "1.0"},
        {"rd", "5"},       {"os_version", "Linux 6"}, {"device_model", "My PC"}};
    std::string query = NetworkUtils::buildSignedFirstOpenEventParam(params, "appid12345");
    // The signed text is sorted by name and unescaped, and "appid" takes the value of "rd", which
    // is 5. In the query that pair is gone and "sign" stands between "rd" and "version".
    std::string signedText = "appid=5&country=US&device_id=abc&device_model=My PC&os_version=Linux 6&"
                             "platform=ANDROID&rd=5&version=1.0";
    std::string sign = NetworkUtils::Md5Sum(signedText);
    EXPECT_EQ(query,
              "country=US&device_id=abc&device_model=My PC&os_version=Linux 6&platform=ANDROID&rd=5&sign=" +
                  sign + "&version=1.0");
    EXPECT_EQ(params.count("appid"), 0u);
    // The request line carries the same pairs escaped, so a space cannot break it.
    EXPECT_EQ(NetworkUtils::buildEscapedParamStr({{"device_model", "My PC&x"}}), "device_model=My%20PC%26x");
}

TEST(NetworkUtils, ParsesQueriesAsTheDeepLinksWriteThem)
{
    auto p = NetworkUtils::ParseQueryParameters("isopaint://open?a=1&b=2;a=3&&x=y=z&flag");
    // Both & and ; part the pairs, and a repeated name joins its values with a comma. The empty
    // pair in && is skipped, and only the first = splits, so x is "y=z".
    EXPECT_EQ(p.at("a"), "1,3");
    EXPECT_EQ(p.at("b"), "2");
    EXPECT_EQ(p.at("x"), "y=z");
    EXPECT_EQ(p.at("flag"), "");
    EXPECT_TRUE(NetworkUtils::ParseQueryParameters("isopaint://open").empty());
    EXPECT_TRUE(NetworkUtils::ParseQueryParameters("isopaint://open?").empty());
}

TEST(NetworkUtils, ServerAnswers)
{
    EXPECT_EQ(FirstOpenEventResponse::Parse(R"({"status":0,"msg":"ok"})")->status, 0);
    EXPECT_EQ(FirstOpenEventResponse::Parse(R"({"status":1})")->status, 1);
    EXPECT_FALSE(FirstOpenEventResponse::Parse("<html>"));
    // A status given as text is refused, not converted.
    EXPECT_FALSE(FirstOpenEventResponse::Parse(R"({"status":"0"})"));
}
