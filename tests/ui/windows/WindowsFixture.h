/*
 * Builds a running game around the window under test and takes it apart again. The constructor
 * installs the interface, creates the level manager with its records, feeds the economy from this
 * object and hands a scripted advert service to the ad layer. The destructor empties static hooks
 * that would otherwise still point into the dead fixture. Tests open a window with Show, press it
 * with Click, let time pass with Run and read the outcome from TextOf, the economy record or the
 * recorded sounds.
 */
#pragma once
// The game's windows on a headless screen: the interface and the shipped window resources, an
// in-memory store, the level manager with loaded records and a recording sound output, the
// economy, and a scripted advert service the test answers by hand.
#include "ScriptedAdverts.h"
#include "ads/AdMgr.h"
#include "ads/QAdBridge.h"
#include "ads/ZOLTADManager.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Node.h"
#include "engine/core/ScopedHook.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "painting/ISoundOutput.h"
#include "player/EconomyMgr.h"
#include "player/EconomyRecord.h"
#include "player/KeyValueRecordStore.h"
#include "player/MapRecord.h"
#include "player/UserData.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"
#include "support/EngineFixture.h"
#include "support/FreshGameWorld.h"
#include "tileworld/TileWorldComponents.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Fixed.h"
#include "ui/windows/Panel_Limit.h"
#include "ui/windows/RegisterWindows.h"

#include <memory>
#include <string>
#include <vector>

struct RecordingSound : ISoundOutput
{
    // Entries hold the kind of call and then the name, as in "music x" or "sound x"; the float
    // argument is not kept.
    std::vector<std::string> calls;
    void PlayMusic(const std::string& name, float) override { calls.push_back("music " + name); }
    void StopMusic() override { calls.push_back("stop music"); }
    void PlayEffect(const std::string& name, float) override { calls.push_back("sound " + name); }
};

class WindowsFixture : public EngineFixture
{
protected:
    // Members are built in the order they are declared, not in the order listed here: the store
    // exists before records and world take it.
    explicit WindowsFixture(int width = 1080, int height = 1920)
        : platform(std::make_unique<HeadlessPlatform>(Options(width, height))),
          render(engine.AddSystem<RenderSystem>(FramePhase::Render)), records(store),
          world(engine, store, GState::Loading, FreshGameWorld::Tiles::TypesOnly)
    {
        UISystem::Install(engine, render);
        UIFrameworkComponents::Register(ComponentRegistry::Shared());
        RegisterWindowComponents(ComponentRegistry::Shared());
        LocalizationMgr::Reset();

        mgr = engine.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        mgr->Init();
        mgr->LoadRecord(records);
        mgr->SetSoundOutput(&sound);
        economySettings.bucket_upperlimit = 50;
        economySettings.bucket_recovery_num = 5;
        economySettings.ad_buckets = 20;
        // Both sources capture this and read their values when called, so a later change to
        // economySettings is seen. The destructor has to replace them, because they are held
        // outside this object.
        EconomyMgr::SetSources({[this] { return economySettings; }, [this] { return mgr->GameUserData(); }});
        // The balance starts equal to the limit of 50 set above, so the bucket is full until a
        // test lowers it.
        Economy().PaintBucket = 50;
        EconomyMgr::Instance();

        auto owned = std::make_unique<ScriptedAdverts>();
        // The pointer is taken before the move, since ownership passes to the ad manager and owned
        // is empty afterwards.
        ads = owned.get();
        ZOLTADManager::Instance()->SetMediation(std::move(owned));
        QAdBridge::onVideoFinish = nullptr;
        AdMgr::RegisterEvent();
    }
    ~WindowsFixture() override
    {
        QAdBridge::ReleaseEvent();
        QAdBridge::onVideoFinish = nullptr;
        EconomyMgr::SetSources({});
        // A test may have set this hook or the limit below; both are static and would carry over
        // into the next test.
        Panel_Fixed::IsRunnigTutorialLevel = nullptr;
        Panel_Limit::ResetLimit();
        LocalizationMgr::Reset();
    }
    static HeadlessOptions Options(int width, int height)
    {
        HeadlessOptions o;
        o.width = width;
        o.height = height;
        return o;
    }

    EconomyRecord& Economy() { return mgr->GameUserData()->GetEconomyReocrd(); }
    CommonRecord& Common() { return mgr->GameUserData()->GetCommonRecord(); }
    UIManager& Manager() { return *UIManager::Instance(); }
    // A window shown and past its first frame, so its buttons are wired.
    template <typename T>
    T* Show()
    {
        T* window = Manager().ShowWindow<T>();
        // A window that fails to open is explained by the error lines logged so far. The null is
        // still returned, so the caller has to check it.
        if (!window)
            for (const auto& [level, line] : logs)
                if (level == LogLevel::Error)
                    ADD_FAILURE() << line;
        Frame();
        return window;
    }
    static Node* Find(BaseWindow* window, std::string_view path) { return window->GetNode()->Find(path); }
    static std::string TextOf(BaseWindow* window, std::string_view path)
    {
        Node* node = Find(window, path);
        // A wrong path or a node without Text gives a readable value, so the comparison fails
        // instead of the test crashing.
        return node && node->GetComponent<Text>() ? node->GetComponent<Text>()->text : "<missing>";
    }
    void Click(BaseWindow* window, std::string_view path)
    {
        Node* node = Find(window, path);
        // These assertions leave only Click; the calling test goes on.
        ASSERT_NE(node, nullptr) << path;
        ASSERT_NE(node->GetComponent<Button>(), nullptr) << path;
        node->GetComponent<Button>()->Click();
    }
    // Seconds of frames at 60 per second.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // A level opened for painting.
    void OpenLevel()
    {
        // The manager gets the address of the fixture's own record, and no level is loaded.
        level.levelName = "3-1";
        mgr->curMapRecord = &level;
        mgr->curLvName = "3-1";
    }
    bool SoundPlayed(const std::string& call) const
    {
        for (const std::string& c : sound.calls)
            if (c == call)
                return true;
        return false;
    }

    std::unique_ptr<HeadlessPlatform> platform;
    RenderSystem& render;
    // Put back once the world below has taken the scene down.
    ScopedHook<PlatformServices*> services{&Application::SetServices, platform.get()};
    KeyValueStore store;
    KeyValueRecordStore records;
    FreshGameWorld world;
    RecordingSound sound;
    EconomySettings economySettings;
    GameMgr* mgr = nullptr;
    ScriptedAdverts* ads = nullptr;
    MapRecord level;
};
