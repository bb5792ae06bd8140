#include "shell/boot/GameStart.h"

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
#include "level/runtime/LevelFileMgr.h"
#include "localization/BootFailureText.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "painting/GameReplay.h"
#include "painting/ISoundOutput.h"
#include "painting/LevelLayout.h"
#include "player/DailyBonus.h"
#include "player/ETTimer.h"
#include "player/EconomyMgr.h"
#include "player/UserRecord.h"
#include "shell/base/FrameDelay.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "shell/base/LaunchOptions.h"
#include "shell/base/TransitionMgr.h"
#include "shell/boot/BootFailureScreen.h"
#include "shell/boot/ProgressSaver.h"
#include "telemetry/DeepLink.h"
#include "telemetry/NoticationMgr.h"
#include "telemetry/RemoteConfigMgr.h"
#include "telemetry/StatisticsController.h"
#include "telemetry/StatisticsHelper.h"
#include "tileworld/TileResMgr.h"
#include "tutorial/TutorialMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Fixed.h"
#include "ui/windows/Panel_Limit.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/Panel_SetPanle.h"
#include "ui/windows/SaveNotice.h"
#include "ui/windows/WindowMapScreens.h"
#include "worldmap/catalogue/MapInfo.h"
#include "worldmap/mypictures/MyPicturesPack.h"
#include "worldmap/runtime/MapMgr.h"

#include <fmt/format.h>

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
    return EconomySettings::FromGlobal(ExcelDataMgr::Instance()->Config().Getglobal());
}

// The frame number shows that the boot runs one step per frame. Answers `what`, which names a
// failing step that reads no resource of its own.
std::string LogStep(int step, const char* what)
{
    Log::Info("boot step {0} at frame {1}: {2}", step, Engine::Current().GetTime().frameCount, what);
    return what;
}

double Now()
{
    return Engine::Current().GetTime().unscaledTime;
}

// A window the boot shows, or the reason it could not be made from its resource.
template <typename T>
void ShowBootWindow(UIManager& ui)
{
    if (!ui.ShowWindow<T>())
        throw BootError(std::string(T::uiResPath.path), Resources::Prefabs().LastError());
}
} // namespace

void GameStart::Awake()
{
    Log::RequestFilter(LogLevel::Error);
    Log::Info("awake");
    GameResponse::OnRemoteConfigEnd.Add(this, &GameStart::OnRemoteConfigEnd);
    Application::OnApplicationPause().Add(this, &GameStart::OnApplicationPause);
    Application::OnApplicationQuit().Add(this, &GameStart::OnApplicationQuit);
    try
    {
        TransitionMgr::Init();
    }
    catch (const std::exception& e)
    {
        // Without the interface root no window can show; the failure screen needs none.
        const std::string why = Resources::Prefabs().LastError();
        awakeFailure_ = BootError(std::string(UIResourceDefine::uiRootPrefabPath),
                                  why.empty() ? std::string(e.what()) : why);
    }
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
    UserRecord::SetStarLimit([](const std::string& level)
                             { return MyPicturesPack::IsMyPicture(level) ? 1 : 3; });
}

void GameStart::Start()
{
    if (awakeFailure_)
    {
        FailBoot(*awakeFailure_);
        return;
    }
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
    // What a failing step names to the player: the resource it reads, or the step itself.
    std::string resource;
    try
    {
        resource = LogStep(1, "frame rate");
        Application::setTargetFrameRate(60);
        co_await Tick();

        resource = LogStep(2, "adverts and state");
        ZOLTADManager::Instance()->StartLocalMediation(launchOptions ? launchOptions->ads : std::string(),
                                                       launchOptions ? launchOptions->headless : true);
        AdMgr::RegisterEvent();
        GameState::SetState(GState::Loading);
        co_await Tick();

        LogStep(3, "tables and analytics");
        resource = ExcelDataMgr::ResourceName;
        ExcelDataMgr* tables = ExcelDataMgr::Instance();
        tables->SetResourceLoader([](const std::string& name) { return Resources::LoadBytes(name); });
        tables->SetLoadedHook([] { GameResponse::OnExcelDataLoaded.Invoke(); });
        if (const TableHeaderAnswer answer = tables->InitData(); answer != TableHeaderAnswer::OK)
            throw BootError(resource, fmt::format("the configuration table file is damaged or from another "
                                                  "build (header check answer {0})",
                                                  static_cast<int>(answer)));
        StatisticsController::Instance()->StartClient(analyticsService);
        co_await Tick();

        resource = LogStep(4, "language");
        LocalizationMgr::CheckSystemLanguage(true);
        if (launchOptions && !launchOptions->openUrl.empty())
            DeepLink::Open(launchOptions->openUrl);
        co_await Tick();

        resource = LogStep(5, "replay recorder");
        GameReplay::Instance()->Init();

        resource = LogStep(6, "remote configuration");
        RemoteConfigMgr::Instance();
        NoticationMgr::Instance();
        // At most five seconds: late remote values are not worth a longer start.
        for (int counter = 0; !RemoteConfigMgr::ISRemoteOver && counter < 5; ++counter)
            co_await ETTimer::Instance()->WaitAsync(1000);
        RemoteConfigMgr::ISRemoteOver = false;
        RemoteConfigMgr::Instance()->CloseStartWindow();

        resource = LogStep(7, "level manager and records");
        GameMgr* gameMgr = GetNode()->AddComponent<GameMgr>();
        gameMgr->SetSoundOutput(&g_soundOutput);
        gameMgr->Init();
        gameMgr->LoadRecord();
        gameMgr->AdapterMapView(0);
        GetNode()->AddComponent<ProgressSaver>()->SetRecords(gameMgr->GameUserData());
        GetNode()->AddComponent<DailyBonus>()->SetRecords(gameMgr->GameUserData());
        GetNode()->AddComponent<SaveNotice>();
        co_await Tick();

        resource = LogStep(8, "tutorial");
        TutorialMgr::Instance()->Init();
        co_await Tick();

        LogStep(9, "economy");
        resource = ExcelDataMgr::ResourceName;
        EconomyMgr::SetSources({SettingsFromTables, []
                                { return GameMgr::Instance ? GameMgr::Instance->GameUserData() : nullptr; }});
        EconomyMgr::Instance()->Init();
        // The capacity offer's amounts are fixed for the run with the rest of the economy.
        Panel_Limit::LoadLimit();
        co_await Tick();

        resource = LogStep(10, "world map");
        MapMgr::Instance()->Init();
        MapMgr::Instance()->SetScreens(&g_mapScreens);
        co_await Tick();

        LogStep(11, "sound");
        resource = "Sounds";
        SoundManager::Instance()->Init();
        co_await Tick();

        LogStep(12, "level packs");
        resource = "Data";
        LevelFileMgr::Init(gameMgr->GetMapInfo());
        // A pack list without packs is a screen with no way on.
        if (LevelFileMgr::GetAllLevelMapFile().empty())
            throw BootError(resource, "no level pack could be read");
        // The player's own pictures are theirs, not the game's: a damaged file of them is only logged.
        MyPicturesPack::Load(gameMgr->GetMapInfo());
        co_await Tick();

        LogStep(13, "pack catalogue");
        resource = ExcelDataMgr::ResourceName;
        GameResponse::OnLoadBigMapInfo.Invoke();
        if (MapInfo* catalogue = gameMgr->GetMapInfo())
            MyPicturesPack::List(*catalogue);
        co_await Tick();

        resource = LogStep(14, "tile resources");
        if (!TileResMgr::Create())
            throw BootError(TileResMgr::kPrefab, Resources::Prefabs().LastError());

        resource = LogStep(15, "active");
        GameActive();
    }
    catch (const BootError& e)
    {
        FailBoot(e);
    }
    catch (const std::exception& e)
    {
        FailBoot(BootError(resource, e.what()));
    }
}

void GameStart::FailBoot(const BootError& error)
{
    // The boot stops here, with no retry: the screen covers the loading effect and says why.
    Log::Error("boot failed: {0}", error.what());
    failure_ = error.what();
    failedAt_ = Now();
    // The language may not have been chosen yet when the tables were the trouble.
    LocalizationMgr::CheckSystemLanguage(true);
    BootFailureScreen::Show(GetNode(), BootFailureTextFor(LocalizationMgr::GetCurrentLanguageType()),
                            error.Resource(), error.Detail());
}

void GameStart::GameActive()
{
    UIManager* ui = UIManager::Instance();
    ShowBootWindow<Panel_Fixed>(*ui);
    // A level asked for on the command line or by a link opens straight into painting; the pack
    // list, and the settings strip that belongs to it, come when the player returns to the list.
    // A level that no pack has opens nothing, so the player starts on the list.
    const std::string asked =
        launchOptions && !launchOptions->level.empty() ? launchOptions->level : DeepLink::LevelName();
    if (asked.empty() || !LevelPackReader::HasLevel(asked))
    {
        ShowBootWindow<Panel_Map>(*ui);
        ShowBootWindow<Panel_SetPanle>(*ui);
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
    if (!failure_.empty())
    {
        // No one reads a headless screen: the run ends once the failure has been on it a while.
        const bool headless = launchOptions ? launchOptions->headless : true;
        if (headless && Now() - failedAt_ >= kHeadlessFailureSeconds)
            Engine::Current().RequestQuit();
        return;
    }
    DispatchFrame();
}

void GameStart::OnApplicationPause(bool pause)
{
    Log::Info(pause ? "application paused" : "application resumed");
    // Nothing was played, and a half-started game must not write over the stored progress.
    if (!failure_.empty())
        return;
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
    if (!failure_.empty())
        return;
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
