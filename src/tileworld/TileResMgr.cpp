/*
 * Builds the one live holder of level art from a prefab and answers lookups of templates and
 * sprites. Create instantiates the prefab, publishes it in Instance, indexes the templates by node
 * name through Init and, outside the editor, loads the shared atlas. A pack's atlas is loaded by
 * CheckMapAtlasIsLoad, which has to run before that pack's sprites are requested, because lookups
 * search only atlases already in mapAtlasDict. Sprites found are kept in burshSpriteDict for later
 * calls.
 */
#include "tileworld/TileResMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "tileworld/SpriteAtlasCache.h"
#include "tileworld/TileWorldComponents.h"

#include <algorithm>
#include <unordered_map>

TileResMgr* TileResMgr::Instance = nullptr;

TileResMgr::TileResMgr() : atlasLoader([](const std::string& name) { return SpriteAtlasCache::Load(name); })
{
}

// Clones the owned templates and redirects the raw pointers to the clones, so neither object
// points into trees the other will free. Sprites and atlases stay shared. TileObjDict starts empty
// and is refilled through the same mapping.
TileResMgr::TileResMgr(const TileResMgr& other)
    : ComponentOf(other), NumberSprite(other.NumberSprite), TileObjDict(), mapAtlasDict(other.mapAtlasDict),
      burshSpriteDict(other.burshSpriteDict), allSpritesInEditor(other.allSpritesInEditor),
      allSpritesPathInEditor(other.allSpritesPathInEditor), atlasLoader(other.atlasLoader)
{
    std::unordered_map<const Node*, Node*> copies;
    for (const auto& owned : other.ownedTemplates_)
    {
        ownedTemplates_.push_back(CloneTree(*owned));
        copies[owned.get()] = ownedTemplates_.back().get();
    }
    // A pointer that is null or not owned by the source is kept as it is.
    auto copyOf = [&](Node* original)
    {
        auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    };
    groundTileObj = copyOf(other.groundTileObj);
    for (Node* t : other.TileObjs)
        TileObjs.push_back(copyOf(t));
    for (const auto& [name, t] : other.TileObjDict)
        TileObjDict[name] = copyOf(t);
}

TileResMgr::~TileResMgr() = default;

TileResMgr* TileResMgr::Create()
{
    // The template is made of tile-world components, which must be known before it is read.
    if (!ComponentRegistry::Shared().Find("TileResMgr"))
        TileWorldComponents::Register();
    const Node* tpl = Resources::LoadPrefab(kPrefab);
    if (!tpl)
    {
        Log::Error(std::string("TileResMgr: cannot load ") + kPrefab + ": " +
                   Resources::Prefabs().LastError());
        return nullptr;
    }
    Node* node = Instantiate(*tpl, Engine::Current().GetScene());
    Instance = node->GetComponent<TileResMgr>();
    if (!Instance)
    {
        Log::Error(std::string("TileResMgr: ") + kPrefab + " carries no TileResMgr");
        DestroyImmediate(node);
        return nullptr;
    }
    Instance->Init();
    if (!Application::isEditor())
        Instance->LoadAllMapAtlas();
    return Instance;
}

// Null templates are skipped, and of two with the same name the later one wins. Templates added
// afterwards are not found by name until this runs again.
void TileResMgr::Init()
{
    for (Node* t : TileObjs)
        if (t)
            TileObjDict[t->Name()] = t;
}

// A failed load is stored as null, so the key exists and CheckMapAtlasIsLoad does not try again.
void TileResMgr::LoadAtlas(const std::string& key)
{
    mapAtlasDict[key] = atlasLoader ? atlasLoader(kAtlasFolder + key) : nullptr;
}

void TileResMgr::LoadAllMapAtlas()
{
    LoadAtlas(kSharedAtlasKey);
}

// Map 3 gives the key "3Map", the same key GetSpriteFromAtlas builds from BigLv "3".
void TileResMgr::CheckMapAtlasIsLoad(int mapID)
{
    const std::string key = std::to_string(mapID) + "Map";
    if (!mapAtlasDict.contains(key))
        LoadAtlas(key);
}

// Out-of-range numbers are clamped: with ten sprites, 12 gives the last and -1 the first.
std::shared_ptr<const Sprite> TileResMgr::GetNumberSprite(int num) const
{
    if (NumberSprite.empty())
        return nullptr;
    const int last = static_cast<int>(NumberSprite.size()) - 1;
    return NumberSprite[static_cast<size_t>(std::clamp(num, 0, last))];
}

Node* TileResMgr::GetTileObj(std::string_view name) const
{
    auto it = TileObjDict.find(name);
    return it == TileObjDict.end() ? nullptr : it->second;
}

std::shared_ptr<const Sprite> TileResMgr::TryGetSpriteByName(std::string_view name, std::string_view BigLv)
{
    return Application::isEditor() ? nullptr : GetSpriteFromAtlas(BigLv, name);
}

std::shared_ptr<const Sprite> TileResMgr::GetSpriteCommon(std::string_view spriteName, std::string_view BigLv)
{
    return Application::isEditor() ? nullptr : GetSpriteFromAtlas(BigLv, spriteName);
}

// Looks in the pack, then in the shared atlas. For "3" and "tree" the cache keys are "3Map_tree"
// and then "tree", so a pack's sprite cannot hide the shared one from other packs.
std::shared_ptr<const Sprite> TileResMgr::GetSpriteFromAtlas(std::string_view BigLv,
                                                             std::string_view spriteName)
{
    const std::string atlasKey = std::string(BigLv) + "Map";
    std::shared_ptr<const Sprite> result;
    if (auto atlas = mapAtlasDict.find(atlasKey); atlas != mapAtlasDict.end())
    {
        const std::string cacheKey = atlasKey + "_" + std::string(spriteName);
        if (auto cached = burshSpriteDict.find(cacheKey); cached != burshSpriteDict.end())
            return cached->second;
        if (atlas->second)
            result = atlas->second->GetSprite(spriteName);
        if (result)
            burshSpriteDict[cacheKey] = result;
    }
    if (!result)
    {
        // Shared sprites are cached under the bare name for every pack, misses included.
        if (auto cached = burshSpriteDict.find(spriteName); cached != burshSpriteDict.end())
            return cached->second;
        // The outcome is cached even when null, so the shared atlas must be loaded before names
        // are first requested.
        auto shared = mapAtlasDict.find(kSharedAtlasKey);
        if (shared != mapAtlasDict.end() && shared->second)
            result = shared->second->GetSprite(spriteName);
        burshSpriteDict[std::string(spriteName)] = result;
    }
    // Logged once per missing name, as later calls return the cached null above.
    if (!result)
        Log::Error("没有在图集里-->" + atlasKey + "-->" + std::string(spriteName));
    return result;
}

void TileResMgr::SetParent(Node* parent)
{
    if (Instance && Instance->GetNode())
        Instance->GetNode()->SetParent(parent);
}

// The raw pointer is taken before ownership moves; the node itself stays at its address. A
// template set earlier remains owned until the manager dies.
void TileResMgr::SetGroundTileObj(std::unique_ptr<Node> tileTemplate)
{
    groundTileObj = tileTemplate.get();
    ownedTemplates_.push_back(std::move(tileTemplate));
}

void TileResMgr::AddTileObj(std::unique_ptr<Node> tileTemplate)
{
    TileObjs.push_back(tileTemplate.get());
    ownedTemplates_.push_back(std::move(tileTemplate));
}

void TileResMgr::OnDestroy()
{
    // An older manager destroyed late must not clear a newer one's registration.
    if (Instance == this)
        Instance = nullptr;
}
