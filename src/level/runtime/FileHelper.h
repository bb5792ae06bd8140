#pragma once
// Reads files from the resource folder or the file system, and writes text files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FileHelper
{
public:
    enum class LoadType
    {
        Resource = 0,
        IO = 1,
    };

    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& filePath, LoadType loadType);
    static std::optional<std::string> ReadText(const std::string& filePath, LoadType loadType);
    static bool WriteText(const std::string& text, const std::string& path);
    static const char* LoadTypeName(LoadType loadType);
};
