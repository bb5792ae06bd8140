/*
 * Looks up interface sprites through one process-wide cache. Get tries the sprite map first, then
 * has LoadAtlas find or read the atlas, and stores the outcome under both names joined by a colon.
 * Misses are stored as null pointers too, so a missing item is not searched for again until Clear.
 * The cache has no lock, so calls must not overlap between threads.
 */
#include "engine/ui/UISprites.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"

#include <map>
#include <set>
#include <string>

namespace
{
struct Cache
{
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> reported;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

std::shared_ptr<SpriteAtlas> LoadAtlas(Cache& cache, std::string_view name)
{
    if (auto it = cache.atlases.find(name); it != cache.atlases.end())
        return it->second;
    std::shared_ptr<SpriteAtlas> atlas;
    if (auto file = Resources::ResolveFile(name, {".json"}))
    {
        try
        {
            atlas = SpriteAtlas::LoadFile(file->string());
        }
        catch (const AtlasError& e)
        {
            Log::Error("{0}", e.what());
        }
    }
    else
        Log::Error("UI atlas {0} not found", name);
    // A null atlas is stored as well, which stops a missing or unreadable file from being tried
    // and logged for each sprite asked of it.
    cache.atlases.emplace(std::string(name), atlas);
    return atlas;
}
} // namespace

std::shared_ptr<const Sprite> UISprites::Get(std::string_view atlasName, std::string_view name)
{
    Cache& cache = TheCache();
    std::string key = std::string(atlasName) + ":" + std::string(name);
    if (auto it = cache.sprites.find(key); it != cache.sprites.end())
        return it->second;
    std::shared_ptr<const Sprite> sprite;
    if (auto atlas = LoadAtlas(cache, atlasName))
        sprite = atlas->GetSprite(name);
    if (!sprite && cache.reported.insert(key).second)
        Log::Error("UI sprite {0} not found in {1}", name, atlasName);
    cache.sprites.emplace(std::move(key), sprite);
    return sprite;
}

void UISprites::Clear()
{
    // Callers' shared pointers stay valid, since just the cache's own references go.
    TheCache() = Cache{};
}
