#pragma once
// One tile of a level: a ground cell of layer "One" or a raised scene tile of layer "Two" or
// "Three". Carries its unpainted look, its colour sprite, the digits of its colour number (with
// the colour-blind mode's glyph beside them while highlighted) and the scene parts that stand
// on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "tileworld/PtrSet.h"
#include "tileworld/Vec2Int.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ISOSceneData;
class PolygonCollider2D;
class Sprite;
class SpriteBlock;
class SortingGroup;
class SpriteRenderer;
class TileResMgr;

class ISOTileData : public ComponentOf<ISOTileData>
{
public:
    std::string type;
    Vec2Int iso_pos;
    SpriteRenderer* defaultSp = nullptr;
    SpriteRenderer* colorSp = nullptr;
    SpriteRenderer* number1Sp = nullptr;
    SpriteRenderer* number2Sp = nullptr;
    Vec2 initLocalPos;
    std::int32_t targetMapLayer = 0;
    bool IsAct = false;
    PolygonCollider2D* m_collider = nullptr;
    // Empty when the tile belongs to no layer yet.
    std::string TileKey;
    std::int32_t number = 1;
    bool isColor = false;
    Vec3 num1Point;
    Vec3 num1Point2;
    Vec3 num2Point;
    SpriteBlock* m_SpriteBlock = nullptr;
    // Keeps the tile's sprites (unpainted look, colour block, digits) together in the world's
    // back-to-front order, so nothing of a tile behind is drawn over a tile in front.
    SortingGroup* m_SortingGroup = nullptr;
    bool painted = false;

    // The cell key, for example "0,7".
    std::string iso_pos_str() const;
    bool IsPainted() const { return painted; }

    // Adds the grey switch of the colour sprite and the sorting group when the tile comes to life.
    void Awake() override;

    void SetNumberInEditor(std::int32_t _number, const TileResMgr& tileResMgr);
    void SetNumber(std::int32_t _number, std::shared_ptr<const Sprite> num,
                   std::shared_ptr<const Sprite> num2);
    void HideNumber();
    // The glyph of the colour number beside its digits, which move aside to make room; none
    // takes it away. Painting the tile takes it away too.
    void ShowGlyph(std::shared_ptr<const Sprite> glyph);
    // The glyph's renderer while one is shown, else none.
    const SpriteRenderer* Glyph() const;
    void SetSortOrder(std::int32_t layerOrder);
    void SetMapLayer(std::int32_t _layer) { targetMapLayer = _layer; }
    void SetTileSprite(std::shared_ptr<const Sprite> tileSp);
    void SetTileColor(std::shared_ptr<const Sprite> _colorSp);
    void ShowTileColor(bool enable);
    void SetColor(Color c);
    void SetBlink();
    void SetGray(bool gray);
    void ResetPos();

    // Unpainted look, the colour sprite raised by `offsetY` to wait for its drop.
    void BeforePaint(float offsetY);
    // Ground tile painted; with `animate` the colour sprite drops by `offsetY` into place.
    void PaintGround(bool animate, float offsetY);
    // Scene tile painted: its placeholder goes, its scene parts carry the picture.
    void PaintScene();

    void AddScene(ISOSceneData* sd);
    void RemoveScene(ISOSceneData* sd);
    void RemoveAllScenes(const std::function<void(ISOSceneData*)>& onRemoveBefore);
    const PtrSet<ISOSceneData>& GetScenes() const { return linkScenes; }
    PtrSet<ISOSceneData>& GetScenes() { return linkScenes; }
    void Clear() { linkScenes.Clear(); }

    void RemapReferences(const CloneMap& map) override;
    bool WantsUpdate() const override { return false; }

private:
    static void PlaceDigit(SpriteRenderer* digit, Vec3 at);
    // Digits at their points, or moved right with the glyph on their left while it shows.
    void PlaceMarks();
    bool GlyphShown() const;

    // Made the first time the tile shows a glyph.
    SpriteRenderer* glyphSp_ = nullptr;

    PtrSet<ISOSceneData> linkScenes;
};
