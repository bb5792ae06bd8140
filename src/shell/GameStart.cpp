#include "shell/GameStart.h"

#include "ads/AdMgr.h"
#include "ads/ZOLTADManager.h"
#include "audio/SoundDefine.h"
#include "audio/SoundManager.h"
#include "config/ExcelDataMgr.h"
#include "config/globalDefine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "level/LevelFileMgr.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "painting/ISoundOutput.h"
#include "player/ETTimer.h"
#include "player/EconomyMgr.h"
#include "player/UserRecord.h"
#include "shell/FrameDelay.h"
#include "shell/GameResponse.h"
#include "shell/GameState.h"
#include "shell/LaunchOptions.h"
#include "shell/ProgressSaver.h"
#include "shell/TransitionMgr.h"
#include "telemetry/DeepLink.h"
#include "telemetry/NoticationMgr.h"
#include "telemetry/RemoteConfigMgr.h"
#include "telemetry/StatisticsController.h"
#include "telemetry/StatisticsHelper.h"
#include "tileworld/TileResMgr.h"
#include "tutorial/TutorialMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Fixed.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/Panel_SetPanle.h"
#include "ui/windows/SaveNotice.h"
#include "ui/windows/WindowMapScreens.h"
#include "worldmap/MapDrag.h"
#include "worldmap/MapMgr.h"

namespace
{
// One boot step per frame: a 1 ms wait resumes at the timer's next per-frame check.
Task<> Tick()
{
    return ETTimer::Instance()->WaitAsync(1);
}

// The level manager's music and effects go to the sound manager.
class SoundManagerOutput final : public ISoundOutput
{
public:
    void PlayMusic(const std::string& name, float volume) override
    {
        SoundManager::Instance()->PlayBGM(name, volume);
    }
    void StopMusic() override { SoundManager::Instance()->StopBGM(true); }
    void PlayEffect(const std::string& name, float volume) override
    {
        SoundManager::Instance()->PlaySound2D(name, volume);
    }
};
SoundManagerOutput g_soundOutput;
// The world map reaches the pack list, the HUD's menu button and the gameplay panel through it.
WindowMapScreens g_mapScreens;

EconomySettings SettingsFromTables()
{
    const globalDefine& g = ExcelDataMgr::Instance()->Config().Getglobal();
    EconomySettings e;
    e.bucket_upperlimit = g.bucket_upperlimit;
    e.upperlimit_increase = g.upperlimit_increase;
    e.bucket_recovery_time = g.bucket_recovery_time;
    e.bucket_recovery_num = g.bucket_recovery_num;
    e.ad_reward_increase = g.ad_reward_increase;
    e.ad_buckets = g.ad_buckets;
    e.ad_start = g.ad_start;
    return e;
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

        LogStep(5, "replay recorder");
        GameReplay::Instance()->Init();

        LogStep(6, "remote configuration");
        RemoteConfigMgr::Instance();
        NoticationMgr::Instance();
        // At most five seconds: late remote values are not worth a longer start.
        for (int counter = 0; !RemoteConfigMgr::ISRemoteOver && counter < 5; ++counter)
            co_await ETTimer::Instance()->WaitAsync(1000);
        RemoteConfigMgr::ISRemoteOver = false;

        LogStep(7, "level manager and records");
        GameMgr* gameMgr = GetNode()->AddComponent<GameMgr>();
        gameMgr->SetSoundOutput(&g_soundOutput);
        gameMgr->Init();
        gameMgr->LoadRecord();
        gameMgr->AdapterMapView(0);
        GetNode()->AddComponent<ProgressSaver>();
        GetNode()->AddComponent<SaveNotice>();
        co_await Tick();

        LogStep(8, "tutorial");
        TutorialMgr::Instance()->Init();
        co_await Tick();

        LogStep(9, "economy");
        EconomyMgr::SetSources({SettingsFromTables, []
                                { return GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr; }});
        EconomyMgr::Instance()->Init();
        co_await Tick();

        LogStep(10, "world map");
        MapMgr::Instance()->Init();
        MapMgr::Instance()->SetScreens(&g_mapScreens);
        // The stock pan rate barely follows a finger; this one tracks it at 60 frames a second.
        MapDrag::Instance()->MoveSpeed = 125.0f;
        co_await Tick();

        LogStep(11, "sound");
        SoundManager::Instance()->Init();
        co_await Tick();

        LogStep(12, "level packs");
        LevelFileMgr::Init(gameMgr->GetMapInfo());
        co_await Tick();

        LogStep(13, "pack catalogue");
        GameResponse::OnLoadBigMapInfo.Invoke();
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
    UIManager* ui = UIManager::Instance();
    ui->ShowWindow<Panel_Fixed>();
    // A level asked for on the command line or by a link opens straight into painting; the pack
    // list, and the settings strip that belongs to it, come when the player returns to the list.
    bool levelRequested = (launchOptions && !launchOptions->level.empty()) || !DeepLink::LevelName().empty();
    if (!levelRequested)
    {
        ui->ShowWindow<Panel_Map>();
        ui->ShowWindow<Panel_SetPanle>();
    }
    FrameDelay::Instance()->DelayFrameDoAction(
        1, [this] { TransitionMgr::HideLoadEff([this] { OnLoadingHidden(); }); });
}

void GameStart::OnLoadingHidden()
{
    if (GameMgr::Instance)
        GameMgr::Instance->PlayMiusc(SoundDefine::bgm_Game);
    GameState::SetState(GState::MapUI);
    bootFinished_ = true;
    Log::Info("boot finished");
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
    if (pause)
    {
        if (GameMgr::Instance)
            GameMgr::Instance->SaveUserData();
        GameReplay::Instance()->SaveData();
        // The system may kill a backgrounded app at any moment, so this save waits for the disk.
        KeyValueStore::Shared().Flush();
        return;
    }
    // Before its boot step the economy does not exist yet; making it here would start it
    // without its settings and record.
    EconomyMgr* economy = EconomyMgr::InstanceNotAutoCreate();
    if (GameMgr::Instance && economy)
    {
        economy->CancelTimer();
        economy->CheckRecover();
    }
}

void GameStart::OnApplicationQuit()
{
    Log::Info("application quit");
    if (GameMgr* gameMgr = GameMgr::Instance)
    {
        MapRecord* record = gameMgr->GetMapRecord();
        if (record && GameState::IsGame() && !record->isFinish)
        {
            int finishLvCount = record->scene1Finished ? 2 : record->groundFinished ? 1 : 0;
            StatisticsHelper::GameReturn(gameMgr->curLvName, finishLvCount);
        }
        gameMgr->SaveUserData();
    }
    GameReplay::Instance()->SaveData();
    KeyValueStore::Shared().Flush();
}

void GameStart::OnDestroy()
{
    LocalizationMgr::Clear();
    GameResponse::OnRemoteConfigEnd.Remove(this, &GameStart::OnRemoteConfigEnd);
    Application::OnApplicationPause().Remove(this, &GameStart::OnApplicationPause);
    Application::OnApplicationQuit().Remove(this, &GameStart::OnApplicationQuit);
}
