/*
 * Paints by reacting to the game frame by frame rather than following a script. With a level open,
 * Update first lets UpdateFinished settle the end of the run, then switches to an unfinished
 * colour, then asks NextTarget for a reachable tile and sends its screen point out through
 * BotInput. It marks no tile painted itself: GameResponse events report what the game did, and
 * their handlers set the flags and the stall clock that later frames read. Awake and OnDestroy
 * must therefore name the same handlers.
 */
#include "painting/AutoPainter.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/BotInput.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "painting/MapTypeConvert.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "tileworld/ISOTileData.h"
#include "tileworld/TileMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace
{
double Now()
{
    return Engine::Current().GetTime().unscaledTime;
}

// The last layer has no flag of its own here: its end is the end of the whole level. A value
// outside the three layers counts as not done.
bool LayerDone(const MapRecord& record, MapType layer)
{
    switch (layer)
    {
    case MapType::MapGround:
        return record.groundFinished;
    case MapType::MapScene:
        return record.scene1Finished;
    case MapType::MapScene2:
        return record.isFinish;
    }
    return false;
}

// The local box to probe for a hit area: its polygon, its node's sprite, or a ground cell.
void HitBox(const PolygonCollider2D& collider, Vec2& lo, Vec2& hi)
{
    if (!collider.points.empty())
    {
        // Both corners start at a real point, so the box never takes in the origin by accident.
        // Points (1,1), (3,2) and (2,4) give lo (1,1) and hi (3,4); the offset then moves both
        // corners once.
        lo = hi = collider.points.front();
        for (Vec2 p : collider.points)
        {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        lo = lo + collider.offset;
        hi = hi + collider.offset;
        return;
    }
    auto* sprite = collider.GetNode()->GetComponent<SpriteRenderer>();
    if (sprite && sprite->sprite)
    {
        lo = sprite->sprite->BoundsMin();
        hi = sprite->sprite->BoundsMax();
        return;
    }
    // The fallback cell hangs below the node's origin: centred in x, with y running from minus one
    // tile height up to 0.
    lo = {-TileMgr::tileWidthUnit * 0.5f, -TileMgr::tileHeightUnit};
    hi = {TileMgr::tileWidthUnit * 0.5f, 0};
}
} // namespace

AutoPainter* AutoPainter::Create(std::optional<MapType> untilLayer)
{
    Node* node = Engine::Current().GetScene().CreateNode("[AutoPainter]");
    auto* bot = node->AddComponent<AutoPainter>();
    // Set only after AddComponent returns, so Awake must not depend on it.
    bot->untilLayer = untilLayer;
    return bot;
}

bool AutoPainter::ParseLayer(std::string_view text, MapType& layer)
{
    struct Name
    {
        std::string_view text;
        MapType layer;
    };
    static constexpr Name kNames[] = {
        {"One", MapType::MapGround},       {"Two", MapType::MapScene},      {"Three", MapType::MapScene2},
        {"MapGround", MapType::MapGround}, {"MapScene", MapType::MapScene}, {"MapScene2", MapType::MapScene2},
        {"1", MapType::MapGround},         {"2", MapType::MapScene},        {"3", MapType::MapScene2},
    };
    // The match is exact and case-sensitive: "Two" is found, "two" is not. On failure `layer`
    // keeps the caller's value.
    for (const Name& name : kNames)
        if (name.text == text)
        {
            layer = name.layer;
            return true;
        }
    return false;
}

void AutoPainter::Awake()
{
    // Without this the clock would start from 0, and a bot created more than kStallSeconds into
    // the run could give up on its first frame.
    lastProgress_ = Now();
    GameResponse::OnNumberFinished.Add(this, &AutoPainter::OnNumberFinished);
    GameResponse::OnTileLayerFinshed.Add(this, &AutoPainter::OnTileLayerFinshed);
    GameResponse::OnLevelFinished.Add(this, &AutoPainter::OnLevelFinished);
    GameResponse::OnReplayFinished.Add(this, &AutoPainter::OnReplayFinished);
    GameResponse::OnPaintBucketPoor.Add(this, &AutoPainter::OnPaintBucketPoor);
    GameResponse::OnPaintedProgress.Add(this, &AutoPainter::OnPaintedProgress);
    GameResponse::OnMapStart.Add(this, &AutoPainter::OnMapStart);
}

void AutoPainter::OnDestroy()
{
    GameResponse::OnNumberFinished.Remove(this, &AutoPainter::OnNumberFinished);
    GameResponse::OnTileLayerFinshed.Remove(this, &AutoPainter::OnTileLayerFinshed);
    GameResponse::OnLevelFinished.Remove(this, &AutoPainter::OnLevelFinished);
    GameResponse::OnReplayFinished.Remove(this, &AutoPainter::OnReplayFinished);
    GameResponse::OnPaintBucketPoor.Remove(this, &AutoPainter::OnPaintBucketPoor);
    GameResponse::OnPaintedProgress.Remove(this, &AutoPainter::OnPaintedProgress);
    GameResponse::OnMapStart.Remove(this, &AutoPainter::OnMapStart);
}

void AutoPainter::Update()
{
    // quitting_ is final, while done_ lasts only until OnMapStart clears it for the next level.
    if (quitting_ || done_)
        return;
    GameMgr* mgr = GameMgr::Instance;
    // UpdateFinished dereferences both the manager and its record, so it may run only behind this
    // check.
    const bool levelOpen = mgr && GameState::IsGame() && mgr->curMapRecord;
    // Following the player, the bot has nothing to give up on while the player is off a level.
    if (!levelOpen && !quitWhenDone)
        Progress();
    if (levelOpen && !UpdateFinished())
    {
        const std::string key = ConvertMapTypeToTileKey(mgr->RuningMapType());
        const std::set<int32_t>& unfinished = *mgr->GetCheckColFInishedDict(key);
        if (!unfinished.empty() && !unfinished.contains(mgr->ActiveNumber))
        {
            // A new colour starts with the finger lifted, as a tap on its button would.
            Release();
            // The position counts tiles of the old colour and means nothing for the new one. The
            // set is ordered, so with 2 and 5 unfinished and 3 active, the choice below is 2.
            lookFrom_ = 0;
            if (chooseColour)
                chooseColour(*unfinished.begin());
            else
                mgr->HighLightTiles(*unfinished.begin(), mgr->RuningMapType());
            Progress();
            return;
        }
        Vec2 point;
        if (!unfinished.empty() && Now() >= nextLook_)
        {
            bool lookDone = true;
            if (NextTarget(point, lookDone))
            {
                // The finger stays down between tiles, so successive targets form one drag.
                Press(point);
                return;
            }
            // The look continues next frame from lookFrom_, so neither the waiting time nor the
            // release below applies yet.
            if (!lookDone)
                return;
            nextLook_ = Now() + kLookAgainSeconds;
        }
        Release();
    }
    // Also reached while UpdateFinished waits for a replay, so a replay that never ends is caught
    // too. With the last progress at 100 s, the bot gives up on the first such frame after 130 s.
    // quitting_ is tested again because UpdateFinished may just have called Quit.
    if (!quitting_ && Now() - lastProgress_ > kStallSeconds)
        Quit(true, bucketsOut_ ? "autoplay: out of paint buckets, giving up"
                               : "autoplay: nothing left to paint that can be reached, giving up");
}

// True while the level (or the layer to stop after) is done; runs the end of the run.
bool AutoPainter::UpdateFinished()
{
    GameMgr* mgr = GameMgr::Instance;
    const MapRecord& record = *mgr->curMapRecord;
    // MapScene2 is left out because finishing it finishes the level, which goes on below to wait
    // for the replay.
    if (untilLayer && *untilLayer != MapType::MapScene2 && LayerDone(record, *untilLayer))
    {
        Release();
        Quit(false, fmt::format("autoplay: {0} stopped after layer {1}", mgr->curLvName,
                                ConvertMapTypeToTileKey(*untilLayer)));
        return true;
    }
    if (!record.isFinish)
        return false;
    Release();
    if (replayFinished_ && !quitWhenDone)
    {
        done_ = true;
        Say(fmt::format("autoplay: {0} finished and replayed", mgr->curLvName));
        return true;
    }
    if (replayFinished_)
    {
        Quit(false, fmt::format("autoplay: {0} finished and replayed", mgr->curLvName));
        return true;
    }
    // A level finished in an earlier run is replayed as its replay button would.
    if (!finishedHere_ && !replayStarted_ && !GameReplay::Instance()->IsRuning())
    {
        // Set before the call so that later frames only wait. A level finished during this run
        // skips this block and waits for OnReplayFinished.
        replayStarted_ = true;
        GameReplay::Instance()->RePlayPaintedStep(mgr->curLvName);
    }
    // True even while the replay is pending, which keeps Update from looking for tiles on a
    // finished level.
    return true;
}

ISOTileData* AutoPainter::NextTarget(Vec2& point, bool& lookDone)
{
    lookDone = true;
    GameMgr* mgr = GameMgr::Instance;
    TileMgr::TileGrid* grid = TileMgr::GetMapTiles(ConvertMapTypeToTileKey(mgr->RuningMapType()));
    if (!grid)
        return nullptr;
    // Tiles of the colour are counted in the grid's order; this frame goes on from lookFrom_.
    size_t index = 0, probed = 0;
    for (auto& column : *grid)
        for (ISOTileData* tile : column)
        {
            // The order of the tests matters: index advances only for unpainted tiles of the
            // active colour, so lookFrom_ counts those alone.
            if (!tile || tile->isColor || tile->number != mgr->ActiveNumber || index++ < lookFrom_)
                continue;
            if (probed++ == kTilesPerFrame)
            {
                // index has already moved past this unprobed tile, hence the minus one. With 20
                // matching tiles and 8 per frame, the first frame probes 0 to 7 and stores 8, the
                // second stores 16, and the third probes 16 to 19 and ends the look.
                lookFrom_ = index - 1;
                lookDone = false;
                return nullptr;
            }
            if (std::optional<Vec2> at = HitPoint(tile))
            {
                // Once painted, this tile drops out of the count and shifts the rest, so the next
                // look starts from the beginning.
                lookFrom_ = 0;
                point = *at;
                return tile;
            }
        }
    lookFrom_ = 0;
    return nullptr;
}

std::optional<Vec2> AutoPainter::HitPoint(ISOTileData* tile)
{
    Camera* camera = Camera::main();
    PolygonCollider2D* collider = tile->m_collider;
    if (!camera || !collider || !collider->IsActiveAndEnabled())
        return std::nullopt;
    Vec2 lo, hi;
    HitBox(*collider, lo, hi);
    const float width = static_cast<float>(Application::screenWidth());
    const float height = static_cast<float>(Application::screenHeight());
    // The middle first, then a lattice across the box.
    constexpr int kSteps = 6;
    // Step -1 is the centre; steps 0 to 24 form a 5 by 5 lattice at sixths of the box, leaving out
    // its edges. Step 7 gives fx = 3/6 and fy = 2/6.
    for (int i = -1; i < (kSteps - 1) * (kSteps - 1); ++i)
    {
        const float fx = i < 0 ? 0.5f : static_cast<float>(i % (kSteps - 1) + 1) / kSteps;
        const float fy = i < 0 ? 0.5f : static_cast<float>(i / (kSteps - 1) + 1) / kSteps;
        const Vec3 local{lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy, 0};
        const Vec3 screen = camera->WorldToScreenPoint(collider->GetNode()->TransformPoint(local));
        // A screen size of 0 leaves the upper limits unchecked instead of rejecting every point.
        if (screen.x < 0 || screen.y < 0 || (width > 0 && screen.x >= width) ||
            (height > 0 && screen.y >= height))
            continue;
        // A point under a window would be taken by the window, as a player's finger would.
        if (Input::IsPointerOverUI(Vec2{screen.x, screen.y}))
            continue;
        // Another tile in front rules out only this point; the tile may still show at a later one.
        if (TileMgr::GetPivotTargetTile({screen.x, screen.y}) == tile)
            return Vec2{screen.x, screen.y};
    }
    return std::nullopt;
}

void AutoPainter::Press(Vec2 point)
{
    PointerEvent event;
    // Only the first press of a drag is a Down; the ones after it are Moves until Release resets
    // pressed_.
    event.kind = pressed_ ? PointerEvent::Kind::Move : PointerEvent::Kind::Down;
    event.position = point;
    BotInput::Press(event);
    pressed_ = true;
}

void AutoPainter::Release()
{
    // Does nothing with the finger already up, so callers need not check first.
    if (!pressed_)
        return;
    PointerEvent event;
    event.kind = PointerEvent::Kind::Up;
    // Lifts where the pointer already is, so the release does not drag on to another tile.
    event.position = Input::State().PointerPosition();
    BotInput::Press(event);
    pressed_ = false;
}

void AutoPainter::Progress()
{
    lastProgress_ = Now();
}

void AutoPainter::OnNumberFinished(MapType type, int number)
{
    Progress();
    Say(fmt::format("autoplay: {0} layer {1} number {2} finished",
                    GameMgr::Instance ? GameMgr::Instance->curLvName : "", ConvertMapTypeToTileKey(type),
                    number));
}

void AutoPainter::OnTileLayerFinshed(MapType type)
{
    Progress();
    Say(fmt::format("autoplay: {0} layer {1} finished", GameMgr::Instance ? GameMgr::Instance->curLvName : "",
                    ConvertMapTypeToTileKey(type)));
}

void AutoPainter::OnLevelFinished(const std::string& lvName, const std::string&)
{
    Progress();
    finishedHere_ = true;
    Say(fmt::format("autoplay: {0} finished", lvName));
}

void AutoPainter::OnReplayFinished()
{
    Progress();
    ++replaysPlayed_;
    // Only recorded here; UpdateFinished acts on it in the next Update and chooses between
    // quitting and Done().
    replayFinished_ = true;
    Say(fmt::format("autoplay: {0} replay lasted {1:.2f} s",
                    GameMgr::Instance ? GameMgr::Instance->curLvName : "",
                    Now() - GameReplay::Instance()->StartTime()));
}

void AutoPainter::OnPaintedProgress(float)
{
    Progress();
    // One event counts as one tile, whatever progress it carries. Painting also ends a bucket
    // shortage, so a later one is announced again.
    ++tilesPainted_;
    bucketsOut_ = false;
}

void AutoPainter::OnMapStart(MapRecord&)
{
    if (quitWhenDone)
        return;
    Release();
    // Clearing done_ sets Update going again. The tile and replay totals stay, since
    // PaintedNothing covers the bot's whole life.
    finishedHere_ = replayStarted_ = replayFinished_ = done_ = false;
    lookFrom_ = 0;
    Progress();
}

void AutoPainter::OnPaintBucketPoor()
{
    // Announced once per shortage. Progress is not called, so waiting for buckets still counts
    // towards the stall limit.
    if (!bucketsOut_)
        Say("autoplay: no paint bucket left, waiting for buckets");
    bucketsOut_ = true;
}

void AutoPainter::Say(const std::string& line)
{
    if (report)
    {
        report(line);
        return;
    }
    std::fputs((line + "\n").c_str(), stdout);
    // Flushed so that each line appears at once even when standard output is a pipe or a file.
    std::fflush(stdout);
}

void AutoPainter::Quit(bool failed, const std::string& line)
{
    // Keeps Update idle in any frames that still run after the quit request. A failure goes to the
    // error log and not to `report`.
    quitting_ = true;
    failed_ = failed;
    if (failed)
        Log::Error(line);
    else
        Say(line);
    Engine::Current().RequestQuit();
}
