#pragma once
// The key-value store the player records live in. Writes are handed to storage together at Save().
#include <cstdint>
#include <optional>
#include <string>

class IRecordStore
{
public:
    virtual ~IRecordStore() = default;

    // Empty text when the key is absent.
    virtual std::string GetString(const std::string& key) = 0;
    // The raw bytes under `key` when the store holds something there it cannot hand out as a
    // text or an integer (damage); none otherwise.
    virtual std::optional<std::string> GetUnreadable(const std::string& key) = 0;
    // Takes the text over: a record of a long history is not copied on its way to storage.
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    // Hands every write so far to storage as one whole; false when the store reports that its
    // last commit failed.
    virtual bool Save() = 0;
};
