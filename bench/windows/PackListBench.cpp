// Building the pack list, as on every return to it and every change of language or window shape:
// the cards of the shipped packs and the "My pictures" card with the player's newest picture.
#include "config/ExcelDataMgr.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedHook.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UISystem.h"
#include "level/codec/GTileFile.h"
#include "level/runtime/LevelFileMgr.h"
#include "localization/LocalizationMgr.h"
#include "painting/GameMgr.h"
#include "player/EconomyMgr.h"
#include "player/KeyValueRecordStore.h"
#include "shell/base/GameResponse.h"
#include "tests/support/FreshGameWorld.h"
#include "tests/worldmap/runtime/MapPacks.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/Panel_Map.h"
#include "ui/windows/PlayMapComponents.h"
#include "ui/windows/RegisterWindows.h"
#include "worldmap/catalogue/MapInfo.h"
#include "worldmap/mypictures/MyPicturesPack.h"
#include "worldmap/runtime/MapMgr.h"

#include <benchmark/benchmark.h>

namespace
{
HeadlessOptions Portrait()
{
    HeadlessOptions o;
    o.width = 1080;
    o.height = 1920;
    return o;
}

// The interface over the shipped resources and packs, with one picture of the player's own.
class PackList
{
public:
    PackList()
        : platform_(Portrait()), render_(engine_.AddSystem<RenderSystem>(FramePhase::Render)),
          records_(store_), world_(engine_, store_)
    {
        Log::SetFilter(LogLevel::Error);
        UISystem::Install(engine_, render_);
        MapMgr::DestroyInstance();
        UIFrameworkComponents::Register(ComponentRegistry::Shared());
        RegisterWindowComponents(ComponentRegistry::Shared());
        RegisterPlayMapComponents(ComponentRegistry::Shared());
        engine_.GetScene().CreateNode("Main Camera")->AddComponent<Camera>()->isMainCamera = true;
        game_ = engine_.GetScene().CreateNode("GameStart")->AddComponent<GameMgr>();
        game_->Init();
        game_->LoadRecord(records_);
        ExcelDataMgr::Instance()->SetResourceLoader([](const std::string& name)
                                                    { return Resources::LoadBytes(name); });
        ExcelDataMgr::Instance()->InitData();
        LocalizationMgr::ChangeLanguage(LanguageName::c_english);
        LevelFileMgr::Init(game_->GetMapInfo());
        GameResponse::OnLoadBigMapInfo.Invoke();
        EconomyMgr::SetSources({[] { return EconomySettings{}; }, [this] { return game_->GameUserData(); }});
        EconomyMgr::Instance();
        InstallMapPack(MyPicturesPack::kPackId, {1});
        picture_ = LevelFileMgr::GetLevelMapFile(MyPicturesPack::PackName())->GetLevelData("900-1");
        MyPicturesPack::List(*game_->GetMapInfo());
    }
    ~PackList()
    {
        MapMgr::DestroyInstance();
        EconomyMgr::SetSources({});
        LevelFileMgr::Clear();
        LocalizationMgr::Reset();
    }

    // The list shown and laid out, then taken down again; the cards built.
    size_t Build()
    {
        auto* list = UIManager::Instance()->ShowWindow<Panel_Map>();
        Step();
        Step();
        const size_t cards = list->mapID_BigLvItemDict.size();
        UIManager::Instance()->DestroyWindow(list);
        Step();
        return cards;
    }

    // One cell of the player's picture painted in another colour, as a newer picture would be.
    void ChangePicture()
    {
        auto* cell = dynamic_cast<GTileFile*>(picture_->GetGroundAllTile().find("0,0")->get());
        cell->colorName = cell->colorName == "grass" ? "sky" : "grass";
    }

private:
    void Step()
    {
        clock_.Advance(1.0 / 60);
        engine_.Step();
    }

    ManualClock clock_;
    Engine engine_{clock_};
    HeadlessPlatform platform_;
    ScopedHook<PlatformServices*> services_{&Application::SetServices, &platform_};
    RenderSystem& render_;
    KeyValueStore store_;
    KeyValueRecordStore records_;
    FreshGameWorld world_;
    GameMgr* game_ = nullptr;
    ISOMapFile* picture_ = nullptr;
};

// Argument 0: the player's picture is the same on every build, as when coming back from a
// shipped pack; 1: it changed before every build, so the card is drawn each time.
void BM_BuildPackList(benchmark::State& state)
{
    PackList list;
    size_t cards = 0;
    for (auto _ : state)
    {
        if (state.range(0))
            list.ChangePicture();
        cards = list.Build();
    }
    state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(BM_BuildPackList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
