#pragma once
// The one holder of what levels are drawn with: the ground tile template, the scene-tile
// templates by type code, the digit sprites of colour numbers and the sprite atlases from which
// colour and decoration sprites are taken by name. A pack's own sprite wins over a shared one of
// the same name, and every name is fetched from an atlas at most once.
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Node;
class Sprite;
class SpriteAtlas;

class TileResMgr : public ComponentOf<TileResMgr>
{
public:
    static constexpr const char* kPrefab = "Level/MapPrefab/TileResMgr";
    static constexpr const char* kSharedAtlasKey = "Tile";
    static constexpr const char* kAtlasFolder = "MapAtlas/";

    template <typename V>
    using NameMap = std::map<std::string, V, std::less<>>;
    // Resource name → atlas, or none when it is missing or not an atlas.
    using AtlasLoader = std::function<std::shared_ptr<SpriteAtlas>(const std::string& resourceName)>;

    static TileResMgr* Instance;

    std::vector<std::shared_ptr<const Sprite>> NumberSprite;
    Node* groundTileObj = nullptr;
    std::vector<Node*> TileObjs;
    NameMap<Node*> TileObjDict;
    NameMap<std::shared_ptr<SpriteAtlas>> mapAtlasDict;
    NameMap<std::shared_ptr<const Sprite>> burshSpriteDict;
    NameMap<std::shared_ptr<const Sprite>> allSpritesInEditor;
    NameMap<std::string> allSpritesPathInEditor;
    // Reads atlases from the resource folder unless a test gives another source.
    AtlasLoader atlasLoader;

    TileResMgr();
    // Copies own copies of the templates.
    TileResMgr(const TileResMgr& other);
    ~TileResMgr() override;

    // Loads the template, makes it live and publishes it; none when the template is missing.
    static TileResMgr* Create();
    void Init();
    void LoadAllMapAtlas();
    void CheckMapAtlasIsLoad(int mapID);

    std::shared_ptr<const Sprite> GetNumberSprite(int num) const;
    Node* GetGroundTileObj() const { return groundTileObj; }
    Node* GetTileObj(std::string_view name) const;
    std::shared_ptr<const Sprite> TryGetSpriteByName(std::string_view name, std::string_view BigLv);
    std::shared_ptr<const Sprite> GetSpriteCommon(std::string_view spriteName, std::string_view BigLv);
    std::shared_ptr<const Sprite> GetSpriteFromAtlas(std::string_view BigLv, std::string_view spriteName);

    static void SetParent(Node* parent);
    void ReleaseInEditor() { allSpritesInEditor.clear(); }
    void RegisterMapAtals(const std::string& key, std::shared_ptr<SpriteAtlas> atlas) {}

    // Templates are detached trees owned here; the fields point into them.
    void SetGroundTileObj(std::unique_ptr<Node> tileTemplate);
    void AddTileObj(std::unique_ptr<Node> tileTemplate);

    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void LoadAtlas(const std::string& key);

    std::vector<std::unique_ptr<Node>> ownedTemplates_;
};
