#include "player/StoredRecords.h"

#include "player/IRecordStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"

std::string DescribeStoredRecords(IRecordStore& store)
{
    std::string out;
    auto line = [&](const std::string& key, const std::string& text)
    { out.append(key).append(": ").append(text.empty() ? "(absent)" : text).append("\n"); };
    for (const char* key : {UserData::UserMapRecord_Key, UserData::CommonRecord_Key,
                            UserData::TutorialRecord_Key, UserData::EconomyRecord_Key})
    {
        line(key, store.GetString(key));
        // Unreadable texts kept aside by earlier loads, so they can be recovered by hand.
        std::string backup = std::string(key) + ".corrupt";
        for (int n = 1; store.HasKey(backup); ++n)
        {
            line(backup, store.GetString(backup));
            backup = std::string(key) + ".corrupt." + std::to_string(n);
        }
    }
    return out;
}

std::string DescribeStoredRecords(KeyValueStore& store)
{
    KeyValueRecordStore records(store);
    return DescribeStoredRecords(records);
}
