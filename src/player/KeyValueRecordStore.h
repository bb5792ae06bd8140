/*
 * Lets code that knows only IRecordStore work on the engine's store. The adapter's only state is a
 * reference, so several adapters on one store share its data, and the forward declaration keeps
 * the engine header out of includers.
 */
#pragma once
// The player records on the engine's key-value store.
#include "player/IRecordStore.h"

class KeyValueStore;

class KeyValueRecordStore final : public IRecordStore
{
public:
    // The store must outlive this adapter.
    explicit KeyValueRecordStore(KeyValueStore& store) : store_(store) {}

    std::string GetString(const std::string& key) override;
    std::optional<std::string> GetUnreadable(const std::string& key) override;
    void SetString(const std::string& key, std::string value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    bool Save() override;

private:
    KeyValueStore& store_;
};
