#pragma once
// A bot that plays a whole pack as a player would, through the pointer: once the boot reaches the
// map interface it taps the pack's card, taps each unfinished level on the world map, lets the
// painting bot paint it, answers the pop-ups, taps the way back and starts over until every level
// of the pack is finished. While the first-run tutorial lights an element it taps only that one.
// For `--autoplay-pack ID`. A bot that does not quit hands over on the pack list once its pack
// is finished, so that another bot can take the next pack.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/timer/NodeLink.h"

#include <optional>
#include <string>

class AutoPainter;
class Node;
class UILayer;

class PackAutoplay : public ComponentOf<PackAutoplay>
{
public:
    // Game seconds without any change on screen before the bot gives up with an error.
    static constexpr double kStallSeconds = 60.0;
    // Game seconds between two taps, so that each screen reacts to one tap before the next.
    static constexpr double kTapGapSeconds = 0.3;

    // The run ends, as a player putting the phone away would, after this many painted tiles.
    std::optional<int> stopAfterTiles;

    int packId = 0;
    // A new player's first run: the bot stops once the tutorial is complete.
    bool untilTutorialDone = false;
    // Off for a bot that is one of several: it then ends on the pack list without ending the run.
    // A bot that gives up always ends the run.
    bool quitWhenDone = true;

    // Puts a bot for `packId` on its own node of the current scene.
    static PackAutoplay* Create(int packId);
    // A new player's first run: a bot on the tutorial pack, the first one the pack list shows,
    // that stops once the tutorial is complete.
    static PackAutoplay* CreateNewPlayer();

    // The painting bot's colour picks: none while the tutorial lights an element, which this bot
    // taps itself.
    static void ChooseColour(int number);

    // Every level of the pack got finished; a run that ended otherwise (the bot or the painting
    // bot gave up, the frame budget ran out) is a failed run.
    bool Succeeded() const { return finished_ && !failed_; }
    bool Finished() const { return finished_; }
    // The bot or the painter of its open level gave up; a painter that gives up ends the run.
    bool GaveUp() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool TapLitTarget();
    bool AnswerPopup();
    void OnPackList();
    void OnWorldMap();
    void OnLevel();
    void BackToPackList();
    bool PackFinished() const;
    bool LevelFinished(const std::string& lvName) const;

    void Tap(Vec2 point);
    bool TapNode(Node* node);
    static std::optional<Vec2> ScreenCentreOf(Node* node);
    // Whether a screen point lies inside the rectangle of a clipping node.
    static bool Covers(UILayer& root, Node* clip, Vec2 point);
    void WatchProgress();
    void OnPaintedProgress(float);
    void Finish(bool failed, const std::string& line);
    AutoPainter* Painter() const;

    // The painting bot of the open level, on its own node.
    NodeLink painterNode_;
    double lastTap_ = -1e9;
    double lastProgress_ = 0;
    std::string lastSignature_;
    int paintedSteps_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};
