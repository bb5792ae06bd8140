#include "player/StoredRecords.h"

#include "player/IRecordStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"

namespace
{
std::string Line(const std::string& key, const std::string& text)
{
    return key + ": " + (text.empty() ? "(absent)" : text) + "\n";
}
} // namespace

std::string DescribeBackups(IRecordStore& store, const std::string& key)
{
    // Unreadable texts kept aside by earlier loads, so they can be recovered by hand.
    std::string out;
    std::string backup = key + ".corrupt";
    for (int n = 1; store.HasKey(backup); ++n)
    {
        out += Line(backup, store.GetString(backup));
        backup = key + ".corrupt." + std::to_string(n);
    }
    return out;
}

std::string DescribeStoredRecords(IRecordStore& store)
{
    std::string out;
    for (const char* key : {UserData::UserMapRecord_Key, UserData::CommonRecord_Key,
                            UserData::TutorialRecord_Key, UserData::EconomyRecord_Key})
        out += Line(key, store.GetString(key)) + DescribeBackups(store, key);
    return out;
}

std::string DescribeStoredRecords(KeyValueStore& store)
{
    KeyValueRecordStore records(store);
    return DescribeStoredRecords(records);
}

std::string DescribeBackups(KeyValueStore& store, const std::string& key)
{
    KeyValueRecordStore records(store);
    return DescribeBackups(records, key);
}
