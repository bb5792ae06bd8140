/*
 * Reads whole files through the resource system or straight from disk, and replaces text files on
 * disk. A disk file that cannot be opened gives none and a warning, while an empty path gives none
 * or false without one.
 */
#include "level/runtime/FileHelper.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <fstream>
#include <iterator>

const char* FileHelper::LoadTypeName(LoadType loadType)
{
    return loadType == LoadType::Resource ? "Resource" : "IO";
}

std::optional<std::vector<uint8_t>> FileHelper::ReadBytes(const std::string& filePath, LoadType loadType)
{
    if (filePath.empty())
        return std::nullopt;
    if (loadType == LoadType::Resource)
        return Resources::LoadBytes(filePath);
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
    {
        Log::Warning("FileLoader : ReadBytes() failed! filePath = {0}, loadType = {1}", filePath,
                     LoadTypeName(loadType));
        return std::nullopt;
    }
    // An existing but empty file gives an empty vector, which differs from none. Binary mode keeps
    // line endings as they are stored.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> FileHelper::ReadText(const std::string& filePath, LoadType loadType)
{
    if (filePath.empty())
        return std::nullopt;
    if (loadType == LoadType::Resource)
        return Resources::LoadText(filePath);
    std::ifstream in(filePath, std::ios::binary);
    if (!in)
    {
        Log::Warning("FileLoader : ReadText() failed! filePath = {0}, loadType = {1}", filePath,
                     LoadTypeName(loadType));
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool FileHelper::WriteText(const std::string& text, const std::string& path)
{
    // Refused before the file is opened, because opening with trunc would already have erased the
    // old content.
    if (text.empty() || path.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A stream that failed to open stays failed through the write, so this check covers both the
    // open and the insertion.
    if (!out)
    {
        Log::Warning("FileLoader : WriteText() failed! filePath = {0}", path);
        return false;
    }
    return true;
}
