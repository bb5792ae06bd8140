/*
 * Passes record-store calls straight to the engine's key-value store, with no cache, check or key
 * change in between. What an absent or damaged key yields, and whether a save succeeded, is
 * therefore the engine store's own answer.
 */
#include "player/KeyValueRecordStore.h"

#include "engine/storage/KeyValueStore.h"

std::string KeyValueRecordStore::GetString(const std::string& key)
{
    return store_.GetText(key);
}

std::optional<std::string> KeyValueRecordStore::GetUnreadable(const std::string& key)
{
    return store_.GetUnreadable(key);
}

void KeyValueRecordStore::SetString(const std::string& key, std::string value)
{
    // Moving the text on spares a second copy in this layer.
    store_.SetText(key, std::move(value));
}

int KeyValueRecordStore::GetInt(const std::string& key, int defaultValue)
{
    return store_.GetInt(key, defaultValue);
}

void KeyValueRecordStore::SetInt(const std::string& key, int value)
{
    store_.SetInt(key, value);
}

void KeyValueRecordStore::DeleteKey(const std::string& key)
{
    store_.DeleteKey(key);
}

bool KeyValueRecordStore::HasKey(const std::string& key)
{
    return store_.HasKey(key);
}

bool KeyValueRecordStore::Save()
{
    return store_.Save();
}
