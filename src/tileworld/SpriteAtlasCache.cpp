/*
 * Finds atlases by resource name through one shared map, which LoadSprite reaches by way of Load.
 * Failures are stored as null entries, so a bad name costs one file lookup and one log line at
 * most until Clear.
 */
#include "tileworld/SpriteAtlasCache.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

// Built on first use, so it is ready even for callers that run during static initialisation.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& SpriteAtlasCache::Atlases()
{
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
    return atlases;
}

std::shared_ptr<SpriteAtlas> SpriteAtlasCache::Load(std::string_view resourceName)
{
    auto& atlases = Atlases();
    if (auto it = atlases.find(resourceName); it != atlases.end())
        return it->second;
    std::shared_ptr<SpriteAtlas> atlas;
    if (auto file = Resources::ResolveFile(resourceName, {".json"}); file && file->extension() == ".json")
    {
        try
        {
            atlas = SpriteAtlas::LoadFile(file->string());
        }
        catch (const AtlasError& e)
        {
            Log::Error(e.what());
        }
    }
    // Reached after a failure too, with a null atlas.
    atlases.emplace(std::string(resourceName), atlas);
    return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlasCache::LoadSprite(std::string_view atlasName,
                                                           std::string_view spriteName)
{
    std::shared_ptr<SpriteAtlas> atlas = Load(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

// Atlases still held elsewhere live on through their shared pointers.
void SpriteAtlasCache::Clear()
{
    Atlases().clear();
}
