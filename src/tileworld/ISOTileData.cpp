/*
 * Switches one tile between its unpainted and painted looks by turning renderers on and off,
 * swapping sprites and moving child nodes. Awake adds the helper components; SetNumber and
 * ShowGlyph both end in PlaceMarks, which works out where digits and glyph stand. For a ground
 * tile BeforePaint hides and raises the colour sprite, then PaintGround shows and drops it, so
 * both need the same offset. The paint methods use their renderers without a null test, while the
 * setters skip a missing one. Scene parts are linked by plain pointer and not owned.
 */
#include "tileworld/ISOTileData.h"

#include "engine/anim/TweenService.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/SpriteBlock.h"
#include "tileworld/TileMgr.h"
#include "tileworld/TileResMgr.h"

#include <fmt/format.h>

namespace
{
constexpr float kDropSeconds = 0.2f;
// Art pixels in world units. The glyph's shape and a digit's ink are 11 and 7 pixels wide, both
// drawn at the digits' scale, with this much gap between them; the digits move right by half of
// the room the glyph takes, so the pair stays centred on the tile.
constexpr float kPixel = 1.0f / 64;
constexpr float kGlyphInkHalf = 5.5f * kPixel;
constexpr float kDigitInkHalf = 3.5f * kPixel;
constexpr float kGlyphGap = 2.0f * kPixel;

void EnableIfPresent(SpriteRenderer* sp, bool enabled)
{
    if (sp)
        sp->SetEnabled(enabled);
}

// The move is relative, so repeated calls add up; `sp` must not be null.
void MoveLocalY(SpriteRenderer* sp, float by)
{
    Node* node = sp->GetNode();
    Vec3 p = node->LocalPosition();
    p.y += by;
    node->SetLocalPosition(p);
}
} // namespace

std::string ISOTileData::iso_pos_str() const
{
    return fmt::format("{0},{1}", iso_pos.x, iso_pos.y);
}

void ISOTileData::Awake()
{
    // A clone of a live tile already carries the copied switch.
    if (!m_SpriteBlock)
        m_SpriteBlock = GetNode()->AddComponent<SpriteBlock>();
    m_SpriteBlock->Init(colorSp);
    if (!m_SortingGroup)
    {
        m_SortingGroup = GetNode()->AddComponent<SortingGroup>();
        // SetSortOrder may have run before the group existed, so the order is picked up here from
        // the unpainted sprite, or from targetMapLayer on a tile without one.
        m_SortingGroup->sortingOrder = defaultSp ? defaultSp->sortingOrder : targetMapLayer;
    }
}

// Division truncates towards zero: 27 asks for sprites 2 and 7, -12 for -1 and -2, and 5 for a
// single sprite.
void ISOTileData::SetNumberInEditor(std::int32_t _number, const TileResMgr& tileResMgr)
{
    if (_number >= 10 || _number <= -10)
        SetNumber(_number, tileResMgr.GetNumberSprite(_number / 10),
                  tileResMgr.GetNumberSprite(_number % 10));
    else
        SetNumber(_number, tileResMgr.GetNumberSprite(_number), nullptr);
}

// The number is stored even when a digit renderer is missing; only the drawing is skipped then.
void ISOTileData::SetNumber(std::int32_t _number, std::shared_ptr<const Sprite> num,
                            std::shared_ptr<const Sprite> num2)
{
    number = _number;
    if (!number1Sp || !number2Sp)
        return;
    number1Sp->sprite = std::move(num);
    number2Sp->sprite = std::move(num2);
    // PlaceMarks reads this active flag to tell one digit from two, so it has to be set first.
    number2Sp->GetNode()->SetActive(number1Sp->sprite && number2Sp->sprite);
    PlaceMarks();
}

void ISOTileData::PlaceMarks()
{
    if (!number1Sp || !number2Sp)
        return;
    const bool two = number2Sp->GetNode()->ActiveSelf();
    const Vec3 first = two ? num1Point2 : num1Point;
    const bool glyph = GlyphShown();
    const Vec3 scale = number1Sp->GetNode()->LocalScale();
    const float glyphHalf = kGlyphInkHalf * scale.x;
    // Half of the glyph's width plus half the gap: at scale 1 that is 5.5 + 1 = 6.5 pixels.
    const float shift = glyph ? glyphHalf + kGlyphGap / 2 : 0.0f;
    PlaceDigit(number1Sp, {first.x + shift, first.y, first.z});
    if (two)
        PlaceDigit(number2Sp, {num2Point.x + shift, num2Point.y, num2Point.z});
    if (!glyph)
        return;
    Node* node = glyphSp_->GetNode();
    node->SetLocalScale(scale);
    // Steps left from the moved digit's centre over its ink, the gap and half the glyph. At scale
    // 1 the glyph's centre is 6.5 - 3.5 - 2 - 5.5 = -4.5 pixels from the digit's point, so glyph
    // and digit span -10 to 10.
    node->SetLocalPosition(
        {first.x + shift - kDigitInkHalf * scale.x - kGlyphGap - glyphHalf, first.y, first.z});
    glyphSp_->sortingOrder = number1Sp->sortingOrder;
}

void ISOTileData::PlaceDigit(SpriteRenderer* digit, Vec3 at)
{
    digit->GetNode()->SetLocalPosition(at);
}

// Turns off the digit renderers, not their nodes, so PlaceMarks can still tell one digit from two
// when ShowGlyph puts them back.
void ISOTileData::HideNumber()
{
    EnableIfPresent(number1Sp, false);
    EnableIfPresent(number2Sp, false);
    ShowGlyph(nullptr);
}

void ISOTileData::ShowGlyph(std::shared_ptr<const Sprite> glyph)
{
    // Taking away a glyph that was never shown must not create the child node.
    if (!glyph && !glyphSp_)
        return;
    if (!glyphSp_)
    {
        Node* node = GetNode()->CreateChild("Glyph");
        glyphSp_ = node->AddComponent<SpriteRenderer>();
    }
    // Read before the move below, which leaves `glyph` empty.
    const bool show = glyph != nullptr;
    glyphSp_->sprite = std::move(glyph);
    glyphSp_->SetEnabled(show);
    PlaceMarks();
}

bool ISOTileData::GlyphShown() const
{
    return glyphSp_ && glyphSp_->Enabled() && glyphSp_->sprite;
}

const SpriteRenderer* ISOTileData::Glyph() const
{
    return GlyphShown() ? glyphSp_ : nullptr;
}

// Digits and glyph go one order above the tile's sprites, for example 10 and 11. The order is also
// kept in targetMapLayer for a sorting group that Awake adds later.
void ISOTileData::SetSortOrder(std::int32_t layerOrder)
{
    targetMapLayer = layerOrder;
    if (m_SortingGroup)
        m_SortingGroup->sortingOrder = layerOrder;
    for (SpriteRenderer* sp : {defaultSp, colorSp})
        if (sp)
            sp->sortingOrder = layerOrder;
    for (SpriteRenderer* sp : {number1Sp, number2Sp, glyphSp_})
        if (sp)
            sp->sortingOrder = layerOrder + 1;
}

void ISOTileData::SetTileSprite(std::shared_ptr<const Sprite> tileSp)
{
    if (defaultSp)
        defaultSp->sprite = std::move(tileSp);
}

void ISOTileData::SetTileColor(std::shared_ptr<const Sprite> _colorSp)
{
    if (!colorSp)
        return;
    colorSp->sprite = std::move(_colorSp);
    Node* node = colorSp->GetNode();
    Vec3 p = node->LocalPosition();
    p.y = -TileMgr::tileHeightUnit;
    node->SetLocalPosition(p);
    ShowTileColor(true);
}

void ISOTileData::ShowTileColor(bool enable)
{
    if (!colorSp)
        return;
    // Switches the colour sprite's node, whereas BeforePaint and PaintGround switch its renderer.
    colorSp->GetNode()->SetActive(enable);
    EnableIfPresent(defaultSp, !enable);
}

void ISOTileData::SetColor(Color c)
{
    if (defaultSp)
        defaultSp->color = c;
}

// Starts nothing: it stops the tweens running on the unpainted sprite.
void ISOTileData::SetBlink()
{
    // Fades are keyed by the renderer, moves by its node.
    if (!defaultSp)
        return;
    TweenService::Kill(defaultSp);
    TweenService::Kill(defaultSp->GetNode());
}

void ISOTileData::SetGray(bool gray)
{
    if (m_SpriteBlock)
        SpriteBlock::SetGray(colorSp, gray);
}

void ISOTileData::ResetPos()
{
    GetNode()->SetLocalPosition({initLocalPos.x, initLocalPos.y, 0});
}

// Each call raises the colour sprite by another `offsetY`, so a second call before the drop would
// leave it too high.
void ISOTileData::BeforePaint(float offsetY)
{
    painted = false;
    colorSp->SetEnabled(false);
    defaultSp->SetEnabled(true);
    MoveLocalY(colorSp, offsetY);
    defaultSp->color = Color::White();
    ShowGlyph(nullptr);
}

void ISOTileData::PaintGround(bool animate, float offsetY)
{
    painted = true;
    if (animate)
    {
        Node* node = colorSp->GetNode();
        // The target is taken from the present height: a sprite at rest at 0 and raised by 1 drops
        // from 1 back to 0.
        TweenService::LocalMoveY(node, node->LocalPosition().y - offsetY, kDropSeconds);
    }
    colorSp->SetEnabled(true);
    defaultSp->SetEnabled(false);
    HideNumber();
}

void ISOTileData::PaintScene()
{
    HideNumber();
    defaultSp->SetEnabled(false);
}

// A duplicate is logged and leaves the set unchanged.
void ISOTileData::AddScene(ISOSceneData* sd)
{
    if (!linkScenes.Add(sd))
        Log::Error("不能重复添加scene link");
}

void ISOTileData::RemoveScene(ISOSceneData* sd)
{
    linkScenes.Remove(sd);
}

void ISOTileData::RemoveAllScenes(const std::function<void(ISOSceneData*)>& onRemoveBefore)
{
    if (onRemoveBefore)
    {
        // Over a copy: the callback may unlink parts itself.
        const std::vector<ISOSceneData*> parts = linkScenes.Items();
        for (ISOSceneData* sd : parts)
            onRemoveBefore(sd);
    }
    linkScenes.Clear();
}

// Points the copied component pointers at the clone's own components, so that changing the clone
// does not touch the original tile.
void ISOTileData::RemapReferences(const CloneMap& map)
{
    map.RemapInPlace(defaultSp);
    map.RemapInPlace(colorSp);
    map.RemapInPlace(number1Sp);
    map.RemapInPlace(number2Sp);
    map.RemapInPlace(glyphSp_);
    map.RemapInPlace(m_collider);
    map.RemapInPlace(m_SpriteBlock);
    map.RemapInPlace(m_SortingGroup);
}
