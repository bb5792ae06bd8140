#include "player/StoredRecords.h"

#include "player/IRecordStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"

namespace
{
// A value the store holds as another kind (damage) is shown as its bytes, never as absent.
std::string Line(IRecordStore& store, const std::string& key)
{
    std::string text = store.GetString(key);
    if (text.empty())
        if (std::optional<std::string> bytes = store.GetUnreadable(key))
            return key + ": (not stored as a text, " + std::to_string(bytes->size()) + " bytes) " + *bytes +
                   "\n";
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
        out += Line(store, backup);
        backup = key + ".corrupt." + std::to_string(n);
    }
    return out;
}

std::string DescribeStoredRecords(IRecordStore& store)
{
    std::string out;
    for (const char* key : {UserData::UserMapRecord_Key, UserData::CommonRecord_Key,
                            UserData::TutorialRecord_Key, UserData::EconomyRecord_Key})
        out += Line(store, key) + DescribeBackups(store, key);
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
