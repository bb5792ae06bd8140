/*
 * Saves a player's file through PlayerFiles, handing its path or error back unchanged.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/PlayerFiles.h"

std::string Platform::SaveFileForPlayer(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                        std::string& error)
{
    return PlayerFiles::Save(name, bytes, error);
}
