#pragma once
// The desktop's advertising id: a random identifier made once per data directory and kept in a
// file there, handed out only when tracking is allowed.
#include "engine/services/AdvertisingIdSource.h"

#include <filesystem>

class FileAdvertisingId final : public AdvertisingIdSource
{
public:
    static constexpr const char* kFileName = "advertising_id";

    FileAdvertisingId(std::filesystem::path dataDirectory, bool trackingEnabled);

    bool Supported() const override { return true; }
    // Answers at once.
    void Request(std::function<void(const AdvertisingIdAnswer&)> onAnswer) override;

    // Reads the kept id, or makes and keeps a new one; empty when the file cannot be written.
    std::string LoadOrCreate(std::string& error) const;
    static bool IsWellFormed(const std::string& id);

private:
    std::filesystem::path directory_;
    bool trackingEnabled_;
};
