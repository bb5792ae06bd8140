#include "shell/GameStart.h"

#include "ads/AdMgr.h"
#include "ads/ZOLTADManager.h"
#include "audio/SoundManager.h"
#include "config/ExcelDataMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "level/LevelFileMgr.h"
#include "localization/LocalizationMgr.h"
#include "player/ETTimer.h"
#include "player/UserRecord.h"
#include "shell/FrameDelay.h"
#include "shell/GameResponse.h"
#include "shell/GameState.h"
#include "shell/LaunchOptions.h"
#include "shell/TransitionMgr.h"
#include "telemetry/DeepLink.h"
#include "telemetry/NoticationMgr.h"
#include "telemetry/RemoteConfigMgr.h"
#include "telemetry/StatisticsController.h"
#include "tileworld/TileResMgr.h"
#include "worldmap/MapDrag.h"
#include "worldmap/MapMgr.h"

namespace
{
// One boot step per frame: a 1 ms wait resumes at the timer's next per-frame check.
Task<> Tick()
{
    return ETTimer::Instance()->WaitAsync(1);
}

// The frame number shows that the boot runs one step per frame.
void LogStep(int step, const char* what)
{
    Log::Info("boot step {0} at frame {1}: {2}", step, Engine::Current().GetTime().frameCount, what);
}
} // namespace

void GameStart::Awake()
{
    Log::RequestFilter(LogLevel::Error);
    Log::Info("awake");
    GameResponse::OnRemoteConfigEnd.Add(this, &GameStart::OnRemoteConfigEnd);
    Application::OnApplicationPause().Add(this, &GameStart::OnApplicationPause);
    Application::OnApplicationQuit().Add(this, &GameStart::OnApplicationQuit);
    TransitionMgr::Init();
    // Records count a pack's levels from the loaded packs, once they are loaded.
    UserRecord::SetPackLevelSource(
        [](const std::string& bigLv)
        {
            std::vector<std::string> names;
            if (LevelMapFile* pack = LevelFileMgr::GetLevelMapFile(bigLv); pack && pack->levelData)
                for (const auto& entry : *pack->levelData)
                    names.push_back(entry.first);
            return names;
        });
}

void GameStart::Start()
{
    TransitionMgr::ShowLoadEff();
    GameInitAsync();
}

void GameStart::OnRemoteConfigEnd()
{
    GameActive();
    GameResponse::OnRemoteConfigEnd.Remove(this, &GameStart::OnRemoteConfigEnd);
}

Task<> GameStart::GameInitAsync()
{
    try
    {
        LogStep(1, "frame rate");
        Application::setTargetFrameRate(60);
        co_await Tick();

        LogStep(2, "adverts and state");
        ZOLTADManager::Instance()->StartLocalMediation(launchOptions ? launchOptions->ads : std::string(),
                                                       launchOptions ? launchOptions->headless : true);
        AdMgr::RegisterEvent();
        GameState::SetState(GState::Loading);
        co_await Tick();

        LogStep(3, "tables and analytics");
        ExcelDataMgr* tables = ExcelDataMgr::Instance();
        tables->SetResourceLoader([](const std::string& name) { return Resources::LoadBytes(name); });
        tables->SetLoadedHook([] { GameResponse::OnExcelDataLoaded.Invoke(); });
        if (tables->InitData() != TableHeaderAnswer::OK)
            throw std::runtime_error("the configuration table file is damaged or from another build");
        StatisticsController::Instance()->StartClient(analyticsService);
        co_await Tick();

        LogStep(4, "language");
        LocalizationMgr::CheckSystemLanguage(true);
        if (launchOptions && !launchOptions->openUrl.empty())
            DeepLink::Open(launchOptions->openUrl);
        co_await Tick();

        LogStep(6, "remote configuration");
        RemoteConfigMgr::Instance();
        NoticationMgr::Instance();
        // At most five seconds: late remote values are not worth a longer start.
        for (int counter = 0; !RemoteConfigMgr::ISRemoteOver && counter < 5; ++counter)
            co_await ETTimer::Instance()->WaitAsync(1000);
        RemoteConfigMgr::ISRemoteOver = false;

        LogStep(10, "world map");
        MapMgr::Instance()->Init();
        // The stock pan rate barely follows a finger; this one tracks it at 60 frames a second.
        MapDrag::Instance()->MoveSpeed = 125.0f;
        co_await Tick();

        LogStep(11, "sound");
        SoundManager::Instance()->Init();
        co_await Tick();

        LogStep(12, "level packs");
        LevelFileMgr::Init(nullptr);
        co_await Tick();

        LogStep(14, "tile resources");
        TileResMgr::Create();

        LogStep(15, "active");
        GameActive();
    }
    catch (const std::exception& e)
    {
        // The boot stops here and the loading effect stays up; there is no retry.
        Log::Error("boot failed: {0}", e.what());
    }
}

void GameStart::GameActive()
{
    FrameDelay::Instance()->DelayFrameDoAction(1,
                                               [this]
                                               {
                                                   TransitionMgr::HideLoadEff(
                                                       [this]
                                                       {
                                                           GameState::SetState(GState::MapUI);
                                                           bootFinished_ = true;
                                                           Log::Info("boot finished");
                                                       });
                                               });
}

void GameStart::Update()
{
    DispatchInput();
    if (!OnTutorialUpdate.Empty())
        OnTutorialUpdate.Invoke();
}

void GameStart::DispatchInput()
{
    if (!Input::GetMouseButtonDown(0) && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))
        return;
    if (Application::isMobilePlatform())
    {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::IsPointerOverUI(Input::GetTouch(i).position))
                return;
    }
    else if (Input::IsPointerOverUI())
    {
        return;
    }
    OnInputUpate.Invoke();
}

void GameStart::OnApplicationPause(bool pause)
{
    Log::Info(pause ? "application paused" : "application resumed");
}

void GameStart::OnApplicationQuit()
{
    Log::Info("application quit");
}

void GameStart::OnDestroy()
{
    LocalizationMgr::Clear();
    GameResponse::OnRemoteConfigEnd.Remove(this, &GameStart::OnRemoteConfigEnd);
    Application::OnApplicationPause().Remove(this, &GameStart::OnApplicationPause);
    Application::OnApplicationQuit().Remove(this, &GameStart::OnApplicationQuit);
}
