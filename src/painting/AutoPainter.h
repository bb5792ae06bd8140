#pragma once
// A bot that paints the open level through the real pointer path: it picks each unfinished
// colour of the running layer, then drags the pointer across that colour's tiles at their screen
// positions, one tile per frame, as a player's finger would. It reports each finished number and
// layer, and asks the run to end once the level is finished and its replay has played (or once
// the layer it was told to stop after is done). A bot that does not quit paints every level the
// player opens, each from its start.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "shell/base/MapType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ISOTileData;
class MapRecord;

class AutoPainter : public ComponentOf<AutoPainter>
{
public:
    // Seconds without anything to paint before the bot gives up with an error.
    static constexpr double kStallSeconds = 30.0;
    // Seconds the bot waits, after finding no tile it can reach (a pop-up or an effect covers the
    // level), before it looks again: each look probes every tile of the colour against the screen.
    static constexpr double kLookAgainSeconds = 0.1;
    // Tiles probed in one frame at most: a look while the layer is still covered (a new layer
    // rising, say) goes on over the next frames instead of stalling one.
    static constexpr size_t kTilesPerFrame = 8;

    using Report = std::function<void(const std::string&)>;

    // Puts a bot on its own node of the current scene; with `untilLayer` it stops after that layer.
    static AutoPainter* Create(std::optional<MapType> untilLayer = std::nullopt);
    // "One"/"Two"/"Three", "MapGround"/"MapScene"/"MapScene2" or "1"/"2"/"3".
    static bool ParseLayer(std::string_view text, MapType& layer);

    // Chooses a colour the way a player does; without one the bot highlights the tiles itself.
    std::function<void(int number)> chooseColour;

    std::optional<MapType> untilLayer;
    // Off for a bot that plays on after the level: it then stops and reports Done() instead, waits
    // without a time limit while no level is open, and takes up the next level that starts.
    bool quitWhenDone = true;
    // Where the progress lines go; standard output unless a test takes them.
    Report report;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A screen point at which the front-most hittable tile is `tile`, if there is one.
    static std::optional<Vec2> HitPoint(ISOTileData* tile);

    // The level is finished and replayed, for a bot that does not quit.
    bool Done() const { return done_; }
    // The bot gave up (no buckets, nothing reachable); the run should end as a failure.
    bool Failed() const { return failed_; }
    // No tile was painted and no finished level replayed while the bot ran.
    bool PaintedNothing() const { return tilesPainted_ == 0 && replaysPlayed_ == 0; }

private:
    void OnNumberFinished(MapType type, int number);
    void OnTileLayerFinshed(MapType type);
    void OnLevelFinished(const std::string& lvName, const std::string& bigLv);
    void OnReplayFinished();
    void OnPaintBucketPoor();
    void OnPaintedProgress(float progress);
    void OnMapStart(MapRecord& record);

    bool UpdateFinished();
    // The first tile of the colour a finger can reach, in the grid's order, looked for over as
    // many frames as kTilesPerFrame asks; `lookDone` is false while the look goes on.
    ISOTileData* NextTarget(Vec2& point, bool& lookDone);
    void Press(Vec2 point);
    void Release();
    void Say(const std::string& line);
    void Quit(bool failed, const std::string& line);
    void Progress();

    bool failed_ = false;
    bool pressed_ = false;
    bool finishedHere_ = false;
    bool replayStarted_ = false;
    bool replayFinished_ = false;
    bool bucketsOut_ = false;
    bool quitting_ = false;
    bool done_ = false;
    double lastProgress_ = 0;
    double nextLook_ = 0;
    // Where the look under way goes on in the next frame.
    size_t lookFrom_ = 0;
    int tilesPainted_ = 0;
    int replaysPlayed_ = 0;
};
