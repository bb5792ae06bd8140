#include "config/Md5.h"

#include <gtest/gtest.h>

#include <string>

// The digests of RFC 1321's suite, and lengths on each side of where the padding needs a
// second block (55/56 bytes) and of whole blocks, computed by a reference implementation.
TEST(Md5, MatchesReferenceDigests)
{
    struct Case
    {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {std::string(65, 'x'), "1bc932052302d074bdec39795fe00cf6"},
        {std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f"},
        {std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"},
        {std::string(1000, 'x'), "398533d48111e9f664b1f64cb10c4b63"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Md5Hex(c.text), c.digest) << c.text.size() << " bytes";
}

// Bytes above 0x7f must digest as unsigned, whatever the sign of char.
TEST(Md5, DigestsHighBytes)
{
    const uint8_t bytes[] = {0xff, 0x80, 0x00, 0xfe};
    EXPECT_EQ(Md5Hex(std::span<const uint8_t>(bytes)), "0c6766c806818fa3de079edb7c1394a9");
}
