/*
 * Carries the launch options through a whole run and turns its outcome into an exit code. Run
 * deals with the commands that need no window, opens the store and the platform, and passes them
 * to RunOn, which installs the services, builds the scene, loops over the frames and picks the
 * code. The services are held by local objects, destroyed in reverse order of declaration: the
 * engine goes before the services it uses, and the platform and the store outlast both. A new
 * service therefore has to be declared above whatever uses it.
 */
#include "app/GameApp.h"

#include "app/FrameTimeLog.h"
#include "app/GameComponents.h"
#include "app/RunClock.h"
#include "app/RunDrivers.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Load.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlPlatform.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebPlatform.h"
#endif
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedHook.h"
#include "engine/net/WebRequests.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsService.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "painting/GameReplay.h"
#include "player/StoredRecords.h"
#include "share/ReplayExportCommand.h"
#include "shell/base/ABTestUtils.h"
#include "shell/base/BuildSettings.h"
#include "shell/base/GameState.h"
#include "shell/boot/GameStart.h"
#include "worldmap/mypictures/MyPictures.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace
{
// Set from the signal handler and read once a frame by RunFrames.
std::atomic<bool> g_stopRequested{false};

void OnStopSignal(int)
{
    // The handler only sets the flag; the loop then ends between two frames, so the quit event and
    // the final save still run.
    g_stopRequested = true;
}

// While the run lasts, an interrupt or a termination ends it as a closed window does.
class StopSignals
{
public:
    // std::signal returns the handler it replaces, which is kept here for the destructor to put
    // back.
    StopSignals()
        : interrupt_(std::signal(SIGINT, OnStopSignal)), terminate_(std::signal(SIGTERM, OnStopSignal))
    {
    }
    ~StopSignals()
    {
        std::signal(SIGINT, interrupt_);
        std::signal(SIGTERM, terminate_);
    }
    // A copy would put the old handlers back when it died, while the run still needs the new ones.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*interrupt_)(int);
    void (*terminate_)(int);
};

// Frame-exact lists of pause and resume requests.
bool Contains(const std::vector<int64_t>& frames, int64_t frame)
{
    for (int64_t f : frames)
        if (f == frame)
            return true;
    return false;
}

// A headless run has no one listening: a silent device keeps the sounds' timing.
std::unique_ptr<AudioDevice> OpenAudio(bool headless, const Clock& clock)
{
    if (headless)
        return std::make_unique<SilentAudioDevice>(clock);
    return OpenAudioOutput(clock);
}

// The boot, or the loading cover over the screen while something is built behind it.
bool LoadingShown()
{
    if (GameState::gstate == GState::Loading)
        return true;
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    const Panel_Load* load = ui ? ui->GetWindow<Panel_Load>() : nullptr;
    // The panel counts only while its cover is at least partly opaque; one that exists but has
    // faded to 0 is not loading.
    return load && load->loadEff && load->loadEff->Alpha() > 0;
}
} // namespace

GameApp::GameApp(LaunchOptions options, std::string programPath)
    : options_(std::move(options)), programPath_(std::move(programPath))
{
}

std::string GameApp::ResourceFolder() const
{
    // A folder given by option is returned unchecked; FindResources tests whichever folder comes
    // out of here.
    if (!options_.resourcesDir.empty())
        return options_.resourcesDir;
    std::error_code ec;
    // The link in /proc leads to the real program file even when it was started through a symbolic
    // link or the search path. Where it cannot be read, the path the program was started with is
    // used.
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(programPath_);
    // The build tree keeps the folder next to the program; an install keeps it in share/.
    const std::filesystem::path beside = exe.parent_path() / "resources";
    // For /usr/bin/isopaint this is /usr/share/isopaint/resources.
    const std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / "isopaint" / "resources";
    // The folder beside the program wins when both exist. When neither does, it is returned as
    // well, so the error message names it.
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
    // A missing settings file is passed over silently and a bad one is logged, and the run goes on
    // in both cases. A bad override from the command line, in contrast, stops the start.
    if (std::optional<std::string> text = Resources::LoadText("settings"))
    {
        std::string error;
        if (!settings.Load(*text, error))
            Log::Error("settings: {0}: {1}; using the defaults",
                       Resources::Root().string() + "/settings.json", error);
    }
    // Applied after the file, so a value from the command line replaces the one loaded.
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
    // A missing or damaged store is a valid answer to the question, so the code is 0 for these
    // too.
    return 0;
}

void GameApp::ApplyProcessOptions() const
{
    if (options_.logLevel)
    {
        // Info stands if ParseLevel leaves the level untouched.
        LogLevel level = LogLevel::Info;
        Log::ParseLevel(*options_.logLevel, level);
        Log::SetUserFilter(level);
    }
    if (!options_.language.empty())
        Application::setLanguageOverride(options_.language);
    // Must be set before the scene is built: the advert manager, for one, derives its picture
    // folder from this path.
    Application::setPersistentDataPath(DataFolder());
}

bool GameApp::FindResources() const
{
    const std::string resources = ResourceFolder();
    if (!std::filesystem::is_directory(resources))
    {
        std::fprintf(stderr,
                     "isopaint: resource folder %s not found (build the game, or pass --resources DIR)\n",
                     resources.c_str());
        return false;
    }
    Resources::SetRoot(resources);
    return true;
}

bool GameApp::CheckImportImage() const
{
    if (options_.importImage.empty())
        return true;
    // Whether the pack has room is known once the boot has read it.
    std::string error;
    // Only whether the check succeeds matters here; what it returns is dropped.
    const bool good = MyPictures::Check(options_.importImage, error).has_value();
    if (!good)
        std::fprintf(stderr, "isopaint: %s\n", error.c_str());
    return good;
}

bool GameApp::OpenFrameTimes(FrameTimeLog& frameTimes) const
{
    std::string error;
    // With no file asked for, this succeeds and leaves the log closed, which the frame loop tests
    // through IsOpen.
    if (options_.frameTimesFile.empty() || frameTimes.Open(options_.frameTimesFile, error))
        return true;
    std::fprintf(stderr, "isopaint: %s\n", error.c_str());
    return false;
}

int GameApp::Run()
{
    ApplyProcessOptions();
    // Answered before the resource search, so records can be printed without a resource folder.
    if (options_.printRecords)
        return PrintRecords();
    // A file-size limit must fail a save with an error the store reports, not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    // The resource root must be set before LoadSettings, which reads "settings" through it.
    if (!FindResources())
        return kExitCannotStart;
    FrameTimeLog frameTimes;
    if (!LoadSettings() || !OpenFrameTimes(frameTimes))
        return kExitBadFlag;
    // The export runs without the shared store and the platform opened below, so it needs no
    // window.
    if (!options_.exportReplayLevel.empty())
    {
        // The command answers in one line of its own; the level builder's notes would bury it.
        if (!options_.logLevel)
            Log::SetUserFilter(LogLevel::Warning);
        return ReplayExportCommand::Run(options_.exportReplayLevel, options_.exportReplayFile, DataFolder());
    }
    // Tested before the platform opens, so a bad picture ends the run without a window appearing.
    if (!CheckImportImage())
        return kExitRunFailed;

    KeyValueStore store(DataFolder());
    const ScopedHook sharedStore(&KeyValueStore::SetShared, &store);
    RunClock clock(options_);
    std::unique_ptr<Platform> platform = OpenPlatform();
    if (!platform)
        return kExitRunFailed;
    const int exitCode = RunOn(*platform, clock, frameTimes);
    // By now RunOn has returned and its engine is destroyed, so values stored during teardown are
    // saved as well.
    store.Save();
    return exitCode;
}

int GameApp::RunOn(Platform& platform, RunClock& clock, FrameTimeLog& frameTimes)
{
    const ScopedHook services(&Application::SetServices, &platform);
    // The audio device works from the run's clock, which is declared in Run and so outlives it.
    const ScopedHook audio(&Audio::SetDevice, OpenAudio(options_.headless, clock.Get()));
    const ScopedHook fonts(&FontRasterizer::SetCurrent, SdlFontRasterizer::CreateDefault());
    // From here until RunOn returns, the two signals set the flag; before that they have their
    // earlier effect.
    const StopSignals stopSignals;
    // The local analytics sink keeps what the game reports next to the player's data.
    JsonLinesAnalyticsService analytics((std::filesystem::path(DataFolder()) / "events.jsonl").string(),
                                        [&clock] { return double(clock.Get().UtcMicros()) / 1e6; });
    const ScopedHook analyticsSink(GameStart::analyticsService, &analytics);
    const ScopedHook launchOptions(GameStart::launchOptions, &options_);

    // Declared after the hooks so that it is destroyed first, while the services are still
    // installed.
    Engine engine(clock.Get());
    // The reference points at a component inside the engine's scene, so it is valid only while
    // `engine` lives; ExitCode is called before that ends.
    const GameStart& boot = BuildScene(engine);
    const RunDrivers drivers(options_, frameTimes);
    RunFrames(engine, platform, clock, frameTimes);
    // Raised while the scene, the services and the analytics sink still exist, so listeners can
    // use them.
    Application::OnApplicationQuit().Invoke();
    return ExitCode(boot, drivers, platform, frameTimes);
}

const GameStart& GameApp::BuildScene(Engine& engine) const
{
    // The render system is added first because the UI system is installed on top of it.
    UISystem::Install(engine, engine.AddSystem<RenderSystem>(FramePhase::Render));
    RegisterGameComponents();
    // A fixed step makes the run repeatable, so work is not left to the speed of a thread.
    WebRequests::Get(engine).SetWorkInline(options_.fixedDt.has_value());
    KeyValueStore::SetSavesWaited(options_.fixedDt.has_value());
    // The scene's main camera; the level manager frames it for the map and for painting.
    Node* cameraNode = engine.GetScene().CreateNode("Main Camera");
    cameraNode->SetLocalPosition({0, 0, -10});
    cameraNode->AddComponent<Camera>()->isMainCamera = true;

    // The celebration effects are part of the scene, ready before the first level opens.
    if (const Node* effects = Resources::LoadPrefab("Level/EffMgr"))
        Instantiate(*effects, engine.GetScene());
    else
        Log::Error("the effects template Level/EffMgr is missing: {0}", Resources::Prefabs().LastError());

    // Created after the camera and the effects, so both are in the scene when the boot component
    // is added.
    const GameStart& boot = *engine.GetScene().CreateNode("GameStart")->AddComponent<GameStart>();
    // The result is ignored: the call makes sure the instance exists before the first frame.
    ABTestUtils::Instance();
    return boot;
}

void GameApp::RunFrames(Engine& engine, Platform& platform, RunClock& clock, FrameTimeLog& frameTimes)
{
    // Dereferenced without a test because BuildScene has added this system.
    const RenderSystem& render = *engine.GetSystem<RenderSystem>();
    // Frames count from 1, so a limit of 3 runs frames 1, 2 and 3 and leaves at the end of the
    // third.
    for (int64_t frame = 1;; ++frame)
    {
        // A frame named in both lists gets the pause first and then the resume.
        if (Contains(options_.pauseAt, frame))
            Application::OnApplicationPause().Invoke(true);
        if (Contains(options_.resumeAt, frame))
            Application::OnApplicationPause().Invoke(false);
        // Tested before the clock moves, so the frame in which the run is closed is neither
        // stepped nor logged.
        if (!platform.PollEvents() || engine.QuitRequested() || g_stopRequested)
            break;
        clock.Advance();
        // The measured span covers the engine step and the presentation, but not event polling or
        // the wait for the next frame.
        if (frameTimes.IsOpen())
            frameTimes.BeginFrame();
        engine.Step();
        platform.Present(render.GetDrawList());
        if (frameTimes.IsOpen())
            frameTimes.EndFrame(frame, LoadingShown());
        // Both limits are tested before the wait, so the last frame ends without one. The time
        // limit is compared with the engine's time after the step.
        if (options_.frames && frame >= *options_.frames)
            break;
        if (options_.seconds && engine.GetTime().time >= *options_.seconds)
            break;
        platform.WaitForNextFrame();
    }
}

std::unique_ptr<Platform> GameApp::OpenPlatform() const
{
    // Exceptions from opening a platform become a message and null, which Run turns into
    // kExitRunFailed.
    try
    {
        if (options_.headless)
        {
            HeadlessOptions h;
            h.width = options_.width;
            h.height = options_.height;
            h.fixedDeltaTime = options_.fixedDt;
            h.inputFile = options_.inputFile;
            h.mobile = options_.mobile;
            auto headless = std::make_unique<HeadlessPlatform>(h);
            // Screenshots and resizes are queued on the headless platform only; a windowed run
            // does not receive them.
            for (const ScreenshotRequest& shot : options_.screenshots)
                headless->AddScreenshot(shot.frame, shot.path);
            for (const ResizeRequest& resize : options_.resizes)
                headless->AddResize(resize.frame, resize.width, resize.height);
            return headless;
        }
        SdlOptions s;
        s.title = "isopaint";
#ifdef __EMSCRIPTEN__
        return std::make_unique<WebPlatform>(s);
#else
        return std::make_unique<SdlPlatform>(s);
#endif
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "isopaint: %s\n", e.what());
        return nullptr;
    }
}

// Returns the code it was given, so a caller can report the reason and leave in one statement.
int GameApp::Verdict(int code, const std::string& why)
{
    std::fprintf(stderr, "isopaint: exit %d: %s\n", code, why.c_str());
    return code;
}

// The first failure in the order the README lists the exit codes; 0 when there is none.
int GameApp::ExitCode(const GameStart& boot, const RunDrivers& drivers, Platform& platform,
                      FrameTimeLog& frameTimes) const
{
    // Closed first: the other checks only read, and the file must be complete whatever they find.
    const bool timesWritten = !frameTimes.IsOpen() || frameTimes.Close();
    // A failed boot outranks the later checks, as their failures may merely follow from it.
    if (!boot.BootFailure().empty())
        return Verdict(kExitCannotStart, "the game could not start: " + boot.BootFailure());
    if (!timesWritten)
        return Verdict(kExitRunFailed, "could not write the frame times to " + options_.frameTimesFile);
    // The cast gives null for a windowed platform, which skips this check.
    if (auto* headless = dynamic_cast<HeadlessPlatform*>(&platform); headless && headless->ScreenshotFailed())
        return kExitRunFailed;
    // The drivers' own result counts only when boot, frame times and screenshots have passed.
    return drivers.ExitCode();
}
