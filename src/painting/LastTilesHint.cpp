/*
 * Points out the unpainted tiles of one number. A paint only notes a pending hint, which Update
 * shows after the button is released, while choosing a colour can show it at once. Show aims the
 * camera, outlines the covered tiles and stores one Pulse per tile; Update then scales the digits
 * from those entries and removes the outlines of painted tiles. Tiles and outlines are held
 * through NodeLink, so each use first asks whether the node is still there.
 */
#include "painting/LastTilesHint.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOutline.h"
#include "engine/render/SpriteRenderer.h"
#include "painting/GameMgr.h"
#include "painting/MapTypeConvert.h"
#include "painting/PlayCamera.h"
#include "tileworld/ISOSceneData.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <cmath>
#include <numbers>

namespace
{
// Cells along x and y that a tile covers: one for the ground, its type code ("2x3") otherwise.
Vec2Int Footprint(const ISOTileData& tile)
{
    // Only a three-character code with digits 1 to 9 at both ends is taken: "2x3" gives {2, 3},
    // while "10x2" has four characters and falls back to {1, 1}.
    const std::string& t = tile.type;
    if (tile.TileKey == TileMgr::Key_Tile1 || t.size() != 3 || t[0] < '1' || t[0] > '9' || t[2] < '1' ||
        t[2] > '9')
        return {1, 1};
    return {t[0] - '0', t[2] - '0'};
}

// The tile's top face as a diamond in its node's space: the node sits at the top corner.
std::vector<Vec2> TopFace(const ISOTileData& tile)
{
    // The corners run around the face, for 2x3 (0,0), (2,0), (2,3), (0,3) in cells, so that
    // joining them in order never crosses the diamond.
    const Vec2Int n = Footprint(tile);
    return {TileMgr::ISOto2D({0, 0}), TileMgr::ISOto2D({static_cast<float>(n.x), 0}),
            TileMgr::ISOto2D({static_cast<float>(n.x), static_cast<float>(n.y)}),
            TileMgr::ISOto2D({0, static_cast<float>(n.y)})};
}

Vec2 FaceCenter(const ISOTileData& tile)
{
    // For a 2x3 tile the middle is cell point (1, 1.5), converted to 2D in the node's space and
    // then to world space.
    const Vec2Int n = Footprint(tile);
    const Vec2 local = TileMgr::ISOto2D({n.x * 0.5f, n.y * 0.5f});
    return tile.GetNode()->TransformPoint({local.x, local.y, 0}).xy();
}

bool DrawnAfter(const SpriteRenderer& front, const SpriteRenderer& back)
{
    if (front.sortingOrder != back.sortingOrder)
        return front.sortingOrder > back.sortingOrder;
    // Equal orders draw the higher world y first.
    return front.GetNode()->Position().y < back.GetNode()->Position().y;
}
} // namespace

std::vector<ISOTileData*> LastTilesHint::Remaining(int number, MapType layer)
{
    std::vector<ISOTileData*> tiles;
    const TileMgr::TileGrid* grid = TileMgr::GetMapTiles(ConvertMapTypeToTileKey(layer));
    if (!grid)
        return tiles;
    for (const auto& column : *grid)
        for (ISOTileData* tile : column)
            if (tile && tile->number == number && !tile->isColor)
                tiles.push_back(tile);
    return tiles;
}

// Tests a single point, the middle of the face, so a tile covered only at its edges counts as
// visible. A tile without a default sprite is never reported as hidden.
bool LastTilesHint::HiddenByDecoration(const ISOTileData& tile)
{
    const SpriteRenderer* own = tile.defaultSp;
    if (!own)
        return false;
    const Vec2 center = FaceCenter(tile);
    for (const auto& [key, parts] : TileMgr::GetAllMapScenePart())
        for (const ISOSceneData* part : parts)
        {
            const SpriteRenderer* sp = part->defaultSp;
            const Node* node = part->GetNode();
            if (!sp || !sp->sprite || !sp->Enabled() || !node->ActiveInHierarchy() ||
                node->LocalScale().x <= 0 || !DrawnAfter(*sp, *own))
                continue;
            // The point goes from world space into the part's own space, where the sprite is
            // sampled. Only the alpha at that pixel decides, so a see-through area of a large
            // decoration does not hide the tile.
            const Vec3 local = node->InverseTransformPoint({center.x, center.y, 0});
            if (sp->sprite->PixelAtLocal(local.xy()).a >= 128)
                return true;
        }
    return false;
}

void LastTilesHint::OnPainted(int number, MapType layer)
{
    // With one to three tiles left a hint is noted; with none there is nothing to find. Several
    // paints in one drag overwrite each other, so the last number and layer win.
    const size_t left = Remaining(number, layer).size();
    if (left == 0 || left > static_cast<size_t>(kFewTiles))
        return;
    // Shown once the finger lifts: the view must not slide under a drag that is still painting.
    pending_ = true;
    pendingNumber_ = number;
    pendingLayer_ = layer;
}

void LastTilesHint::OnChosen(int number, MapType layer, bool again)
{
    // Cleared even when nothing is shown afterwards, so that the previous colour's outlines do not
    // linger. A repeated tap shows the tiles however many are left, say 20.
    Clear();
    const std::vector<ISOTileData*> tiles = Remaining(number, layer);
    if (again || tiles.size() <= static_cast<size_t>(kFewTiles))
        Show(tiles);
}

void LastTilesHint::Clear()
{
    pending_ = false;
    // EndPulses needs the stored rest scales, so it must run before the list is emptied.
    EndPulses();
    for (Pulse& p : pulses_)
        if (Node* outline = p.outline.Get())
            Destroy(outline);
    pulses_.clear();
}

void LastTilesHint::Show(const std::vector<ISOTileData*>& tiles)
{
    // Must come before the digit scales are read below: a digit still growing from an earlier hint
    // would otherwise have its enlarged size recorded as its rest scale.
    Clear();
    if (tiles.empty())
        return;
    Box2 box;
    Node* levelBase = TileMgr::instance ? TileMgr::instance->LevelBase() : nullptr;
    for (ISOTileData* tile : tiles)
    {
        for (Vec2 corner : TopFace(*tile))
            box.Add(tile->GetNode()->TransformPoint({corner.x, corner.y, 0}).xy());
        // The first digit's scale stands for both digits; a tile without a first digit keeps 1.
        Pulse pulse{NodeLink(tile->GetNode()), {}, {1, 1, 1}};
        if (tile->number1Sp)
            pulse.digitScale = tile->number1Sp->GetNode()->LocalScale();
        if (levelBase && HiddenByDecoration(*tile))
        {
            Node* node = levelBase->CreateChild("LastTileOutline");
            // The outline's corners are in the tile's node space, so its node is put at the tile's
            // position.
            node->SetPosition(tile->GetNode()->Position());
            auto* outline = node->AddComponent<FrameOutline>();
            outline->points = TopFace(*tile);
            outline->sortingOrder = kOutlineOrder;
            outline->width = 0.05f;
            outline->glowWidth = 0.08f;
            pulse.outline = NodeLink(node);
        }
        pulses_.push_back(pulse);
    }
    if (GameMgr::Instance && GameMgr::Instance->GetPlayCamera())
        GameMgr::Instance->GetPlayCamera()->Show(box);
    pulseTime_ = 0;
    pulsing_ = true;
}

void LastTilesHint::SetDigitScale(ISOTileData& tile, Vec3 rest, float factor) const
{
    // Scales from the rest value, not from the current one; otherwise the growth would multiply
    // from frame to frame.
    for (SpriteRenderer* digit : {tile.number1Sp, tile.number2Sp})
        if (digit)
            digit->GetNode()->SetLocalScale({rest.x * factor, rest.y * factor, rest.z});
}

void LastTilesHint::EndPulses()
{
    if (!pulsing_)
        return;
    pulsing_ = false;
    // Painted tiles are included, since Update stops scaling them in mid-pulse. The entries stay
    // in the list, so outlines outlast the pulses.
    for (Pulse& p : pulses_)
        if (Node* node = p.tile.Get())
            if (ISOTileData* tile = node->GetComponent<ISOTileData>())
                SetDigitScale(*tile, p.digitScale, 1.0f);
}

void LastTilesHint::Update()
{
    if (pending_ && !Input::GetMouseButton(0))
    {
        pending_ = false;
        // The tiles are looked up afresh, as more may have been painted before the release; if
        // none is left, Show only clears.
        Show(Remaining(pendingNumber_, pendingLayer_));
    }
    // A painted tile needs its outline no more.
    for (Pulse& p : pulses_)
    {
        Node* node = p.tile.Get();
        const ISOTileData* tile = node ? node->GetComponent<ISOTileData>() : nullptr;
        if ((!tile || tile->isColor) && p.outline.Get())
        {
            Destroy(p.outline.Get());
            p.outline = {};
        }
    }
    if (!pulsing_)
        return;
    pulseTime_ += Time::deltaTime();
    const float total = kPulseSeconds * kPulses;
    if (pulseTime_ >= total)
    {
        EndPulses();
        return;
    }
    // The phase runs from 0 to 1 in each pulse. At 0.75 seconds it is 0.25 / 0.5 = 0.5, the sine
    // is 1 and the digits reach 1.6 times their rest size; at both ends of a pulse the factor is
    // back at 1.
    const float phase = std::fmod(pulseTime_, kPulseSeconds) / kPulseSeconds;
    const float factor = 1.0f + kPulseGrowth * std::sin(phase * std::numbers::pi_v<float>);
    for (Pulse& p : pulses_)
        if (Node* node = p.tile.Get())
            if (ISOTileData* tile = node->GetComponent<ISOTileData>(); tile && !tile->isColor)
                SetDigitScale(*tile, p.digitScale, factor);
}
