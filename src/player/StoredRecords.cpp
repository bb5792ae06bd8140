#include "player/StoredRecords.h"

#include "player/IRecordStore.h"
#include "player/KeyValueRecordStore.h"
#include "player/UserData.h"

std::string DescribeStoredRecords(IRecordStore& store)
{
    std::string out;
    for (const char* key : {UserData::UserMapRecord_Key, UserData::CommonRecord_Key,
                            UserData::TutorialRecord_Key, UserData::EconomyRecord_Key})
    {
        std::string text = store.GetString(key);
        out.append(key).append(": ").append(text.empty() ? "(absent)" : text).append("\n");
    }
    return out;
}

std::string DescribeStoredRecords(KeyValueStore& store)
{
    KeyValueRecordStore records(store);
    return DescribeStoredRecords(records);
}
