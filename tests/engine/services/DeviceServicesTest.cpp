/*
 * Tests how a country is read from a language tag, and how an advertising id is kept in a file in
 * the data directory. The id test is one sequence on one directory: a refused request, creation, a
 * second read, then a damaged file.
 */
#include "engine/services/DeviceInfo.h"
#include "engine/services/FileAdvertisingId.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

TEST(DeviceInfo, CountryComesFromTheRegionOfTheLanguageTag)
{
    struct Case
    {
        const char* tag;
        const char* country;
    };
    // An encoding or modifier is cut off and the region upper-cased, so "de_de.UTF-8" gives "DE".
    // "Hans" is a script, not a region, and gives nothing on its own.
    for (const Case& c :
         {Case{"en-US", "US"}, Case{"zh-Hans-CN", "CN"}, Case{"de_de.UTF-8", "DE"}, Case{"pt_BR@latin", "BR"},
          Case{"ja", ""}, Case{"zh-Hans", ""}, Case{"", ""}, Case{"C.UTF-8", ""}})
        EXPECT_EQ(DeviceInfo::CountryFromLanguageTag(c.tag), c.country) << c.tag;
}

TEST(FileAdvertisingId, OneIdPerDataDirectoryHandedOutOnlyWithTracking)
{
    // The process id keeps parallel runs apart.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("iso_advertising_id_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);

    AdvertisingIdAnswer off;
    FileAdvertisingId(dir, false).Request([&](const AdvertisingIdAnswer& a) { off = a; });
    EXPECT_FALSE(off.trackingEnabled);
    EXPECT_TRUE(off.id.empty());
    EXPECT_FALSE(off.error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / FileAdvertisingId::kFileName));

    AdvertisingIdAnswer first, second;
    FileAdvertisingId(dir, true).Request([&](const AdvertisingIdAnswer& a) { first = a; });
    // A new object each time, so equal ids can only come from the file.
    FileAdvertisingId(dir, true).Request([&](const AdvertisingIdAnswer& a) { second = a; });
    EXPECT_TRUE(first.trackingEnabled);
    EXPECT_TRUE(FileAdvertisingId::IsWellFormed(first.id)) << first.id;
    EXPECT_EQ(first.id, second.id);

    // A damaged file gets a fresh id rather than sending garbage.
    std::ofstream(dir / FileAdvertisingId::kFileName) << "not an id\n";
    AdvertisingIdAnswer repaired;
    FileAdvertisingId(dir, true).Request([&](const AdvertisingIdAnswer& a) { repaired = a; });
    EXPECT_TRUE(FileAdvertisingId::IsWellFormed(repaired.id));
    EXPECT_NE(repaired.id, first.id);
    std::filesystem::remove_all(dir);
}
