#pragma once
// The key-value store the player records live in. Writes become durable together at Save().
#include <cstdint>
#include <string>

class IRecordStore
{
public:
    virtual ~IRecordStore() = default;

    // Empty text when the key is absent.
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    // Makes every write so far durable at once; false when the store could not commit.
    virtual bool Save() = 0;
};
