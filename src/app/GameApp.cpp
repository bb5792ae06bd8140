#include "app/GameApp.h"

#include "app/FrameTimeLog.h"
#include "app/GameComponents.h"
#include "app/PackAutoplay.h"
#include "app/PackOpener.h"
#include "app/PackTour.h"
#include "engine/ui/Button.h"
#include "ui/framework/ScreenProbe.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_GamePlay.h"
#include "ui/windows/Panel_Load.h"
#include "ui/windows/UIColorBtn.h"
#include "ui/windows/WindowMapScreens.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsService.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/timer/NodeLink.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "painting/AutoPainter.h"
#include "painting/GameReplay.h"
#include "painting/LevelRunner.h"
#include "player/StoredRecords.h"
#include "shell/base/ABTestUtils.h"
#include "shell/base/BuildSettings.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "telemetry/DeepLink.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace
{
std::atomic<bool> g_stopRequested{false};
// The pack whose first level the tutorial teaches with.
constexpr int kTutorialPack = 40;

void OnStopSignal(int)
{
    g_stopRequested = true;
}

// Frame-exact lists of pause and resume requests.
bool Contains(const std::vector<int64_t>& frames, int64_t frame)
{
    for (int64_t f : frames)
        if (f == frame)
            return true;
    return false;
}

// The boot, or the loading cover over the screen while something is built behind it.
bool LoadingShown()
{
    if (GameState::gstate == GState::Loading)
        return true;
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    const Panel_Load* load = ui ? ui->GetWindow<Panel_Load>() : nullptr;
    return load && load->loadEff && load->loadEff->Alpha() > 0;
}
} // namespace

GameApp::GameApp(LaunchOptions options, std::string programPath)
    : options_(std::move(options)), programPath_(std::move(programPath))
{
}

std::string GameApp::ResourceFolder() const
{
    if (!options_.resourcesDir.empty())
        return options_.resourcesDir;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(programPath_);
    // The build tree keeps the folder next to the program; an install keeps it in share/.
    const std::filesystem::path beside = exe.parent_path() / "resources";
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / "isopaint" / "resources";
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return installed.string();
    return beside.string();
}

std::string GameApp::DataFolder() const
{
    return options_.dataDir.empty() ? DefaultDataDirectory().string() : options_.dataDir;
}

bool GameApp::LoadSettings()
{
    BuildSettings& settings = BuildSettings::Instance();
    if (std::optional<std::string> text = Resources::LoadText("settings"))
    {
        std::string error;
        if (!settings.Load(*text, error))
            Log::Error("settings: {0}: {1}; using the defaults",
                       Resources::Root().string() + "/settings.json", error);
    }
    for (const auto& [key, value] : options_.settings)
        if (!settings.Override(key, value))
        {
            std::fprintf(stderr, "isopaint: bad setting '%s=%s'\n", key.c_str(), value.c_str());
            return false;
        }
    return true;
}

int GameApp::PrintRecords()
{
    const std::filesystem::path folder = DataFolder();
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Inspect(folder);
    const std::string file = (folder / KeyValueStore::kFileName).string();
    switch (store->InspectionFound())
    {
    case KeyValueStore::Found::NoStore:
        std::printf("No store: %s does not exist, nothing has been saved in this data folder.\n",
                    file.c_str());
        break;
    case KeyValueStore::Found::Damaged:
        std::printf("The store %s is damaged (%s); what can still be read from it:\n", file.c_str(),
                    store->InspectionMessage().c_str());
        [[fallthrough]];
    case KeyValueStore::Found::Store:
        std::printf("%s%s", DescribeStoredRecords(*store).c_str(),
                    DescribeBackups(*store, GameReplay::Replay_Key).c_str());
        break;
    }
    for (const std::filesystem::path& aside :
         StoreRecovery::MovedAsideFiles(folder / KeyValueStore::kFileName))
        std::printf("Damaged store moved aside earlier: %s\n", aside.string().c_str());
    return 0;
}

int GameApp::Run()
{
    if (options_.logLevel)
    {
        LogLevel level = LogLevel::Info;
        Log::ParseLevel(*options_.logLevel, level);
        Log::SetUserFilter(level);
    }
    if (!options_.language.empty())
        Application::setLanguageOverride(options_.language);
    Application::setPersistentDataPath(DataFolder());
    if (options_.printRecords)
        return PrintRecords();
    // A file-size limit must fail a save with an error the store reports, not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);

    std::string resources = ResourceFolder();
    if (!std::filesystem::is_directory(resources))
    {
        std::fprintf(stderr,
                     "isopaint: resource folder %s not found (build the game, or pass --resources DIR)\n",
                     resources.c_str());
        return kExitCannotStart;
    }
    Resources::SetRoot(resources);
    if (!LoadSettings())
        return kExitBadFlag;
    FrameTimeLog frameTimes;
    if (std::string error;
        !options_.frameTimesFile.empty() && !frameTimes.Open(options_.frameTimesFile, error))
    {
        std::fprintf(stderr, "isopaint: %s\n", error.c_str());
        return kExitBadFlag;
    }

    KeyValueStore store(DataFolder());
    KeyValueStore::SetShared(&store);

    // With a fixed step every clock moves by exactly the step per frame from the real start, or
    // from the start time asked for.
    SystemClock systemClock;
    const int64_t startSeconds = options_.startTime.value_or(systemClock.UtcSeconds());
    ManualClock steppedClock(options_.startTime ? *options_.startTime * 1'000'000 : systemClock.UtcMicros(),
                             systemClock.LocalOffsetSeconds(startSeconds));
    Clock& clock = options_.fixedDt ? static_cast<Clock&>(steppedClock) : systemClock;

    std::unique_ptr<Platform> platform = OpenPlatform();
    if (!platform)
    {
        KeyValueStore::SetShared(nullptr);
        return 1;
    }
    Application::SetServices(platform.get());

    if (options_.headless)
        Audio::SetDevice(std::make_unique<SilentAudioDevice>(clock));
    else
        Audio::SetDevice(OpenAudioOutput(clock));

    FontRasterizer::SetCurrent(SdlFontRasterizer::CreateDefault());
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // The local analytics sink keeps what the game reports next to the player's data.
    JsonLinesAnalyticsService analytics((std::filesystem::path(DataFolder()) / "events.jsonl").string(),
                                        [&clock] { return double(clock.UtcMicros()) / 1e6; });
    GameStart::analyticsService = &analytics;
    GameStart::launchOptions = &options_;

    int exitCode = 0;
    {
        Engine engine(clock);
        RenderSystem& render = engine.AddSystem<RenderSystem>(FramePhase::Render);
        UISystem::Install(engine, render);
        RegisterGameComponents();
        // A fixed step makes the run repeatable, so work is not left to the speed of a thread.
        WebRequests::Get(engine).SetWorkInline(options_.fixedDt.has_value());
        // The scene's main camera; the level manager frames it for the map and for painting.
        Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        cameraNode->AddComponent<Camera>()->isMainCamera = true;

        // The celebration effects are part of the scene, ready before the first level opens.
        if (const Node* effects = Resources::LoadPrefab("Level/EffMgr"))
            Instantiate(*effects, engine.GetScene());
        else
            Log::Error("the effects template Level/EffMgr is missing: {0}", Resources::Prefabs().LastError());

        Node* bootNode = engine.GetScene().CreateNode("GameStart");
        const GameStart& boot = *bootNode->AddComponent<GameStart>();
        ABTestUtils::Instance();
        const Drivers drivers = StartDrivers(engine, frameTimes);

        const double dt = options_.fixedDt.value_or(0);
        for (int64_t frame = 1;; ++frame)
        {
            if (Contains(options_.pauseAt, frame))
                Application::OnApplicationPause().Invoke(true);
            if (Contains(options_.resumeAt, frame))
                Application::OnApplicationPause().Invoke(false);
            if (!platform->PollEvents() || engine.QuitRequested() || g_stopRequested)
                break;
            if (options_.fixedDt)
                steppedClock.Advance(dt);
            if (frameTimes.IsOpen())
                frameTimes.BeginFrame();
            engine.Step();
            platform->Present(render.GetDrawList());
            if (frameTimes.IsOpen())
                frameTimes.EndFrame(frame, LoadingShown());
            if (options_.frames && frame >= *options_.frames)
                break;
            if (options_.seconds && engine.GetTime().time >= *options_.seconds)
                break;
            platform->WaitForNextFrame();
        }
        Application::OnApplicationQuit().Invoke();
        exitCode = ExitCode(boot, drivers, *platform, frameTimes);
    }
    GameStart::analyticsService = nullptr;
    LevelRunner::beforeSetUp = nullptr;
    LevelRunner::onGiveUp = nullptr;
    AutoPainter::chooseColour = nullptr;
    GameStart::launchOptions = nullptr;
    FontRasterizer::SetCurrent(nullptr);
    store.Save();
    Audio::SetDevice(nullptr);
    Application::SetServices(nullptr);
    KeyValueStore::SetShared(nullptr);
    return exitCode;
}

std::unique_ptr<Platform> GameApp::OpenPlatform() const
{
    try
    {
        if (options_.headless)
        {
            HeadlessOptions h;
            h.width = options_.width;
            h.height = options_.height;
            h.fixedDeltaTime = options_.fixedDt;
            h.inputFile = options_.inputFile;
            auto headless = std::make_unique<HeadlessPlatform>(h);
            for (const ScreenshotRequest& shot : options_.screenshots)
                headless->AddScreenshot(shot.frame, shot.path);
            for (const ResizeRequest& resize : options_.resizes)
                headless->AddResize(resize.frame, resize.width, resize.height);
            return headless;
        }
        SdlOptions s;
        s.title = "isopaint";
        return std::make_unique<SdlPlatform>(s);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "isopaint: %s\n", e.what());
        return nullptr;
    }
}

// The level or pack asked for, the bots and the screen probe, as the options ask.
GameApp::Drivers GameApp::StartDrivers(Engine& engine, FrameTimeLog& frameTimes)
{
    Drivers drivers;
    std::string level = options_.level;
    std::map<std::string, std::string> linkParams;
    std::string linkError;
    const bool fromLink = level.empty() && !options_.openUrl.empty() &&
                          DeepLink::Parse(options_.openUrl, linkParams, linkError) &&
                          linkParams.count("level");
    if (fromLink)
        level = linkParams["level"];
    if (!level.empty())
    {
        // The windows change as for a level opened from the world map, so the way back leads to
        // the level's pack and from there to the pack list; the gameplay panel reveals the layers
        // and starts the replay.
        LevelRunner::beforeSetUp = []
        {
            WindowMapScreens screens;
            screens.ShowMapPanel();
            screens.ShowMapList(false);
            screens.ShowBottom(false);
            screens.HideMapPanel();
            screens.ShowGamePlay();
        };
        LevelRunner::onGiveUp = []
        {
            WindowMapScreens screens;
            screens.HideGamePlay();
            screens.ShowMapPanel();
            screens.ShowMapList(true);
        };
        LevelRunner* runner = LevelRunner::OpenLevel(level, false);
        if (fromLink)
        {
            // A link is the platform's, not the player's: an unknown level in it is only reported.
            runner->origin = "deep link level";
            runner->failsRun = false;
        }
        drivers.levelRunner = NodeLink(runner->GetNode());
    }
    else if (options_.pack)
        engine.GetScene().CreateNode("PackOpener")->AddComponent<PackOpener>()->packId = *options_.pack;
    if (options_.autoplayAllPacks)
    {
        AutoPainter::chooseColour = &PackAutoplay::ChooseColour;
        PackTour* bots = engine.GetScene().CreateNode("[PackTour]")->AddComponent<PackTour>();
        bots->goRound = options_.seconds.has_value();
        bots->onRoundDone = [&frameTimes](int round)
        {
            if (frameTimes.IsOpen())
                frameTimes.Round(round);
        };
        drivers.tour = NodeLink(bots->GetNode());
    }
    if (options_.autoplayPack)
    {
        AutoPainter::chooseColour = &PackAutoplay::ChooseColour;
        Node* node = engine.GetScene().CreateNode("[PackAutoplay]");
        auto* bot = node->AddComponent<PackAutoplay>();
        bot->packId = *options_.autoplayPack;
        bot->stopAfterTiles = options_.autoplayTiles;
        drivers.packBot = NodeLink(node);
    }
    if (options_.autoplayNewPlayer)
    {
        // A first run plays the tutorial pack, the first one the pack list shows.
        AutoPainter::chooseColour = &PackAutoplay::ChooseColour;
        PackAutoplay* bot = engine.GetScene().CreateNode("[PackAutoplay]")->AddComponent<PackAutoplay>();
        bot->packId = kTutorialPack;
        bot->untilTutorialDone = true;
        drivers.packBot = NodeLink(bot->GetNode());
    }
    else if (options_.autoplay)
    {
        std::optional<MapType> until;
        MapType layer;
        if (!options_.autoplayUntil.empty() && AutoPainter::ParseLayer(options_.autoplayUntil, layer))
            until = layer;
        // The bot picks its colours on the panel's buttons, as a player taps them.
        AutoPainter::chooseColour = [](int number)
        {
            auto* panel = UIManager::Instance()->GetWindow<Panel_GamePlay>();
            for (UIColorBtn* button : panel ? panel->m_UIColorBtns : std::vector<UIColorBtn*>{})
                if (button->number == number && !button->isFnished)
                    if (Button* tap = button->GetNode()->GetComponent<Button>())
                        tap->Click();
        };
        AutoPainter* bot = AutoPainter::Create(until);
        // A level the player opens on the world map leaves the way back to the player.
        bot->quitWhenDone = !level.empty() && !options_.autoplayStay;
        drivers.painter = NodeLink(bot->GetNode());
    }

    if (!options_.taps.empty() || !options_.layoutReports.empty())
    {
        auto* probe = engine.GetScene().CreateNode("[ScreenProbe]")->AddComponent<ScreenProbe>();
        for (const ScreenshotRequest& tap : options_.taps)
            probe->taps.push_back({tap.frame, tap.path});
        for (const ScreenshotRequest& report : options_.layoutReports)
            probe->reports.push_back({report.frame, report.path});
    }
    return drivers;
}

namespace
{
// Tells why the run failed, and answers its exit code.
int Verdict(int code, const std::string& why)
{
    std::fprintf(stderr, "isopaint: exit %d: %s\n", code, why.c_str());
    return code;
}
} // namespace

// The first failure in the order the README lists the exit codes; 0 when there is none.
int GameApp::ExitCode(const GameStart& boot, const Drivers& drivers, Platform& platform,
                      FrameTimeLog& frameTimes) const
{
    // Closed first: the other checks only read, and the file must be complete whatever they find.
    const bool timesWritten = !frameTimes.IsOpen() || frameTimes.Close();
    if (!boot.BootFailure().empty())
        return Verdict(kExitCannotStart, "the game could not start: " + boot.BootFailure());
    if (!timesWritten)
        return Verdict(kExitRunFailed, "could not write the frame times to " + options_.frameTimesFile);
    if (auto* headless = dynamic_cast<HeadlessPlatform*>(&platform); headless && headless->ScreenshotFailed())
        return kExitRunFailed;
    if (LevelRunner* runner =
            drivers.levelRunner.Get() ? drivers.levelRunner.Get()->GetComponent<LevelRunner>() : nullptr;
        runner && runner->Failed())
        return Verdict(kExitLevelNotOpened, "the level " + runner->levelName + " could not be opened");
    if (drivers.packBot.IsSet() &&
        !(drivers.packBot.Get() && drivers.packBot.Get()->GetComponent<PackAutoplay>()->Succeeded()))
        return kExitRunFailed;
    // A tour told to go round ends with the time, so it only fails when a pack bot gave up.
    if (PackTour* bots = drivers.tour.Get() ? drivers.tour.Get()->GetComponent<PackTour>() : nullptr;
        drivers.tour.IsSet() && (!bots || bots->Failed() || (!bots->goRound && bots->RoundsDone() == 0)))
        return kExitRunFailed;
    // A bot that gave up is a failed run, not a finished one.
    AutoPainter* bot = drivers.painter.Get() ? drivers.painter.Get()->GetComponent<AutoPainter>() : nullptr;
    if (bot && bot->Failed())
        return kExitRunFailed;
    if (bot && bot->PaintedNothing())
        return Verdict(kExitPaintedNothing, "--autoplay painted nothing: no level it could paint was open");
    return 0;
}
