#include "app/RunDrivers.h"

#include "app/BotTouchPrinter.h"
#include "app/ColourButtons.h"
#include "app/FrameTimeLog.h"
#include "app/GameApp.h"
#include "app/PackAutoplay.h"
#include "app/PackOpener.h"
#include "app/PackTour.h"
#include "app/PictureImports.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "painting/AutoPainter.h"
#include "painting/LevelRunner.h"
#include "shell/base/LaunchOptions.h"
#include "telemetry/DeepLink.h"
#include "ui/framework/ScreenProbe.h"
#include "ui/windows/WindowMapScreens.h"

#include <map>
#include <optional>

namespace
{
template <typename T>
T* Find(const NodeLink& link)
{
    Node* node = link.Get();
    return node ? node->GetComponent<T>() : nullptr;
}

// The windows change as for a level opened from the world map, so the way back leads to the
// level's pack and from there to the pack list; the gameplay panel reveals the layers and starts
// the replay.
void ShowLevelWindows()
{
    WindowMapScreens screens;
    screens.ShowMapPanel();
    screens.ShowMapList(false);
    screens.ShowBottom(false);
    screens.HideMapPanel();
    screens.ShowGamePlay();
}

void ShowPackList()
{
    WindowMapScreens screens;
    screens.HideGamePlay();
    screens.ShowMapPanel();
    screens.ShowMapList(true);
}
} // namespace

RunDrivers::RunDrivers(const LaunchOptions& options, FrameTimeLog& frameTimes) : options_(options)
{
    const std::string level = OpenLevel();
    if (level.empty() && options_.pack)
        PackOpener::Create(*options_.pack);
    if (options_.autoplayTouchesPrinted)
        BotTouchPrinter::Create();
    StartPackBots(frameTimes);
    StartPainter(!level.empty());
    StartProbe();
    imports_ = NodeLink(PictureImports::Create(options_.importImage, options_.headless)->GetNode());
}

std::string RunDrivers::OpenLevel()
{
    std::string level = options_.level;
    std::map<std::string, std::string> linkParams;
    std::string linkError;
    const bool fromLink = level.empty() && !options_.openUrl.empty() &&
                          DeepLink::Parse(options_.openUrl, linkParams, linkError) &&
                          linkParams.count("level");
    if (fromLink)
        level = linkParams["level"];
    if (level.empty())
        return level;
    LevelRunner* runner = LevelRunner::OpenLevel(level, false);
    runner->beforeSetUp = &ShowLevelWindows;
    runner->onGiveUp = &ShowPackList;
    if (fromLink)
    {
        // A link is the platform's, not the player's: an unknown level in it is only reported.
        runner->origin = "deep link level";
        runner->failsRun = false;
    }
    levelRunner_ = NodeLink(runner->GetNode());
    return level;
}

void RunDrivers::StartPackBots(FrameTimeLog& frameTimes)
{
    if (options_.autoplayAllPacks)
    {
        PackTour* tour = PackTour::Create(options_.seconds.has_value());
        tour->onRoundDone = [&frameTimes](int round)
        {
            if (frameTimes.IsOpen())
                frameTimes.Round(round);
        };
        tour_ = NodeLink(tour->GetNode());
    }
    if (options_.autoplayPack)
    {
        PackAutoplay* bot = PackAutoplay::Create(*options_.autoplayPack);
        bot->stopAfterTiles = options_.autoplayTiles;
        packBot_ = NodeLink(bot->GetNode());
    }
    if (options_.autoplayNewPlayer)
        packBot_ = NodeLink(PackAutoplay::CreateNewPlayer()->GetNode());
}

void RunDrivers::StartPainter(bool levelAsked)
{
    if (options_.autoplayNewPlayer || !options_.autoplay)
        return;
    std::optional<MapType> until;
    MapType layer;
    if (!options_.autoplayUntil.empty() && AutoPainter::ParseLayer(options_.autoplayUntil, layer))
        until = layer;
    AutoPainter* bot = AutoPainter::Create(until);
    // The bot picks its colours on the panel's buttons, as a player taps them.
    bot->chooseColour = &TapColourButton;
    // A level the player opens on the world map leaves the way back to the player.
    bot->quitWhenDone = levelAsked && !options_.autoplayStay;
    painter_ = NodeLink(bot->GetNode());
}

void RunDrivers::StartProbe()
{
    if (options_.taps.empty() && options_.layoutReports.empty())
        return;
    auto* probe = Engine::Current().GetScene().CreateNode("[ScreenProbe]")->AddComponent<ScreenProbe>();
    for (const ScreenshotRequest& tap : options_.taps)
        probe->taps.push_back({tap.frame, tap.path});
    for (const ScreenshotRequest& report : options_.layoutReports)
        probe->reports.push_back({report.frame, report.path});
}

int RunDrivers::ExitCode() const
{
    if (const LevelRunner* runner = Find<LevelRunner>(levelRunner_); runner && runner->Failed())
        return GameApp::Verdict(GameApp::kExitLevelNotOpened,
                                "the level " + runner->levelName + " could not be opened");
    if (const PackAutoplay* bot = Find<PackAutoplay>(packBot_);
        packBot_.IsSet() && !(bot && bot->Succeeded()))
        return GameApp::kExitRunFailed;
    // A tour told to go round ends with the time, so it only fails when a pack bot gave up.
    if (const PackTour* tour = Find<PackTour>(tour_);
        tour_.IsSet() && (!tour || tour->Failed() || (!tour->goRound && tour->RoundsDone() == 0)))
        return GameApp::kExitRunFailed;
    if (const PictureImports* imports = Find<PictureImports>(imports_); imports && imports->Failed())
        return GameApp::kExitRunFailed;
    // A bot that gave up is a failed run, not a finished one.
    const AutoPainter* painter = Find<AutoPainter>(painter_);
    if (painter && painter->Failed())
        return GameApp::kExitRunFailed;
    if (painter && painter->PaintedNothing())
        return GameApp::Verdict(GameApp::kExitPaintedNothing,
                                "--autoplay painted nothing: no level it could paint was open");
    return 0;
}
