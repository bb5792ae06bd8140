/*
 * Keeps texts and integers in one map and gives the fallback when a key is missing or holds the
 * other type. Writes change only the working map; Save copies it whole into a second one, so a
 * test can compare what was set with what was committed.
 */
#pragma once
// A record store in memory that counts its commits, for tests of what reaches storage when.
#include "player/IRecordStore.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

class MemoryRecordStore final : public IRecordStore
{
public:
    std::string GetString(const std::string& key) override
    {
        // The type is checked first because std::get throws when the entry holds an int.
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<std::string>(it->second)
                   ? std::get<std::string>(it->second)
                   : std::string();
    }
    std::optional<std::string> GetUnreadable(const std::string& key) override
    {
        auto it = unreadable.find(key);
        return it != unreadable.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    void SetString(const std::string& key, std::string value) override
    {
        // A new text ends the damage; otherwise GetUnreadable would go on returning the old bytes
        // beside the good value.
        unreadable.erase(key);
        values[key] = std::move(value);
    }
    int GetInt(const std::string& key, int defaultValue) override
    {
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                             : defaultValue;
    }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    bool Save() override
    {
        ++saves;
        // Copying the whole map also carries deletions over to the committed state.
        committed = values;
        return true;
    }

    std::map<std::string, std::variant<std::string, int>> values;
    std::map<std::string, std::variant<std::string, int>> committed;
    // Values the store found but cannot hand out as texts (damage), by key.
    std::map<std::string, std::string> unreadable;
    int saves = 0;
};
